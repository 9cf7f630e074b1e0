#pragma once
// Kinds of haptic shapes, forces and surfaces a device can make.

namespace vyr
{
    enum eHapticShapeType
    {
        eHapticShapeType_Box,
        eHapticShapeType_Sphere,
        eHapticShapeType_Cylinder,
        eHapticShapeType_Capsule,
        eHapticShapeType_Mesh,
        eHapticShapeType_LastEnum
    };

    enum eHapticForceType
    {
        eHapticForceType_Impulse,
        eHapticForceType_Spring,
        eHapticForceType_SineWave,
        eHapticForceType_SawWave,
        eHapticForceType_Viscosity,
        eHapticForceType_LastEnum
    };

    // The four types a physics material can name.
    enum eHapticSurfaceType
    {
        eHapticSurfaceType_Simple,
        eHapticSurfaceType_Frictional,
        eHapticSurfaceType_Rough,
        eHapticSurfaceType_Sticky,
        eHapticSurfaceType_LastEnum
    };
} // namespace vyr
