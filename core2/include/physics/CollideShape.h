#pragma once
// A collision shape made and owned by a physics world.

namespace vyr
{
    class iCollideShape
    {
    public:
        virtual ~iCollideShape() {}
    };
} // namespace vyr
