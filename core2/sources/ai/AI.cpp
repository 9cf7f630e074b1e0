/*
 * Creates the AI node generator along with the module and deletes it again; init, update and reset
 * do nothing.
 */
#include "ai/AI.h"

#include "ai/AINodeGenerator.h"

namespace vyr
{
    cAI::cAI() : iUpdateable("VYR_AI"), mpAINodeGenerator(new cAINodeGenerator()) {}

    cAI::~cAI()
    {
        delete mpAINodeGenerator;
    }

    void cAI::Init() {}

    void cAI::Update(float afTimeStep)
    {
        (void)afTimeStep;
    }

    void cAI::Reset() {}
} // namespace vyr
