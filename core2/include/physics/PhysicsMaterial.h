#pragma once
// A physics material: bounce and friction against every other material of its world, and the
// hook through which contacts reach surfaces and the game.
#include <map>

#include "math/MathTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class iPhysicsWorld;
    class cSurfaceData;

    // When two materials meet, the larger number wins.
    enum ePhysicsMaterialCombMode
    {
        ePhysicsMaterialCombMode_Average = 0,
        ePhysicsMaterialCombMode_Min = 1,
        ePhysicsMaterialCombMode_Multiply = 2,
        ePhysicsMaterialCombMode_Max = 3,
    };

    // One contact between two bodies in a step, summed over its points.
    class cPhysicsContactData
    {
    public:
        float mfMaxContactNormalSpeed = 0;
        float mfMaxContactTangentSpeed = 0;
        cVector3f mvContactNormal = cVector3f(0, 0, 0);
        cVector3f mvContactPosition = cVector3f(0, 0, 0);
        cVector3f mvForce = cVector3f(0, 0, 0);
    };

    class iPhysicsMaterial
    {
    public:
        iPhysicsMaterial(const tString& asName, iPhysicsWorld* apWorld)
            : mpWorld(apWorld), msName(asName)
        {
        }
        virtual ~iPhysicsMaterial() {}

        iPhysicsMaterial(const iPhysicsMaterial&) = delete;
        iPhysicsMaterial& operator=(const iPhysicsMaterial&) = delete;

        // Each setter stores its value and sends the pair values again for all materials.
        virtual void SetElasticity(float afElasticity) = 0;
        virtual float GetElasticity() const = 0;
        virtual void SetStaticFriction(float afFriction) = 0;
        virtual float GetStaticFriction() const = 0;
        virtual void SetKineticFriction(float afFriction) = 0;
        virtual float GetKineticFriction() const = 0;
        virtual void SetFrictionCombMode(ePhysicsMaterialCombMode aMode) = 0;
        virtual ePhysicsMaterialCombMode GetFrictionCombMode() const = 0;
        virtual void SetElasticityCombMode(ePhysicsMaterialCombMode aMode) = 0;
        virtual ePhysicsMaterialCombMode GetElasticityCombMode() const = 0;
        // All five at once: the pair values are sent once instead of once per value.
        virtual void SetProperties(float afElasticity, float afStaticFriction,
                                   float afKineticFriction,
                                   ePhysicsMaterialCombMode aElasticityMode,
                                   ePhysicsMaterialCombMode aFrictionMode)
        {
            SetElasticity(afElasticity);
            SetKineticFriction(afKineticFriction);
            SetStaticFriction(afStaticFriction);
            SetElasticityCombMode(aElasticityMode);
            SetFrictionCombMode(aFrictionMode);
        }

        const tString& GetName() const { return msName; }
        iPhysicsWorld* GetWorld() const { return mpWorld; }
        bool IsPreloaded() const { return mbPreloaded; }
        void SetPreloaded(bool abX) { mbPreloaded = abX; }
        // Not owned; null for materials without a surface.
        cSurfaceData* GetSurfaceData() const { return mpSurfaceData; }
        void SetSurfaceData(cSurfaceData* apData) { mpSurfaceData = apData; }

    protected:
        iPhysicsWorld* mpWorld;
        tString msName;
        bool mbPreloaded = false;
        cSurfaceData* mpSurfaceData = nullptr;
    };

    typedef std::map<tString, iPhysicsMaterial*> tPhysicsMaterialMap;
    typedef tPhysicsMaterialMap::iterator tPhysicsMaterialMapIt;
    typedef cSTLMapIterator<iPhysicsMaterial*, tPhysicsMaterialMap, tPhysicsMaterialMapIt>
        cPhysicsMaterialIterator;
} // namespace vyr
