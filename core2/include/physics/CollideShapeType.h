#pragma once
// The kinds of collide shape. A fixed underlying type: codes read from files may be outside the
// named values.

namespace vyr
{
    enum eCollideShapeType : int
    {
        eCollideShapeType_Null = 0,
        eCollideShapeType_Box = 1,
        eCollideShapeType_Sphere = 2,
        eCollideShapeType_Cylinder = 3,
        eCollideShapeType_Capsule = 4,
        eCollideShapeType_Mesh = 6,
        eCollideShapeType_Compound = 7,
        eCollideShapeType_StaticMesh = 8,
    };
} // namespace vyr
