// AI node edge files (".nodes") read into a container of a small grid of nodes.
#include <memory>
#include <string>

#include "FakePhysicsWorld.h"
#include "FuzzSupport.h"
#include "ai/AINodeContainer.h"

// Loads each input into a new container already holding nine nodes, so no edges carry over between
// runs, though the world is shared.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* apData, size_t alSize)
{
    static const bool bInit = (vyrfuzz::QuietLog(), true);
    (void)bInit;
    static vyrtest::cFakePhysicsWorld world;
    const std::string sPath = vyrfuzz::WriteInput("input.nodes", apData, alSize);
    vyr::cAINodeContainer container("Grunt", "Default", &world, vyr::cVector3f(0.4f, 1, 0.4f));
    // Names and numbers are unique within the grid: x = 2, z = 1 gives "2,1" and 201, at (2, 0,
    // 1).
    for (int z = 0; z < 3; ++z)
        for (int x = 0; x < 3; ++x)
            container.AddNode(std::to_string(x) + "," + std::to_string(z), 100 * x + z,
                              vyr::cVector3f(float(x), 0, float(z)), nullptr);
    container.LoadFromFile(vyrfuzz::W(sPath));
    return 0;
}
