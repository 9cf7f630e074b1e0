#pragma once
// The AI module. It takes part in the main loop and owns the path-node generator; the path
// nodes themselves come from the maps.
#include "engine/Updateable.h"

namespace vyr
{
    class cAINodeGenerator;

    class cAI : public iUpdateable
    {
    public:
        cAI();
        ~cAI() override;

        cAI(const cAI&) = delete;
        cAI& operator=(const cAI&) = delete;

        // Nothing to set up.
        void Init();

        void Update(float afTimeStep) override;
        void Reset() override;

        cAINodeGenerator* GetNodeGenerator() const { return mpAINodeGenerator; }

    private:
        cAINodeGenerator* mpAINodeGenerator;
    };
} // namespace vyr
