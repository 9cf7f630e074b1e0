// The mesh collision record of the map cache, read back into a kit-backed world.
#include "FuzzSupport.h"
#include "impl/PhysicsWorldNewton.h"
#include "physics/CollideShape.h"
#include "system/BinaryBuffer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* apData, size_t alSize)
{
    static const bool bInit = (vyrfuzz::QuietLog(), true);
    (void)bInit;
    vyr::cPhysicsWorldNewton world;
    vyr::cBinaryBuffer buffer;
    buffer.AddData(apData, alSize);
    buffer.SetPos(0);
    if (vyr::iCollideShape* pShape = world.LoadMeshShapeFromBuffer(&buffer))
    {
        // A record that loads is a shape a body can stand on.
        world.CreateBody("probe", pShape);
    }
    return 0;
}
