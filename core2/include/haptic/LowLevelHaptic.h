/*
 * Splits a haptic device into shared bookkeeping and a back end: the non-virtual Init and Update
 * drive the pure InitLowLevel and UpdateLowLevel, and keep the previous and current positions from
 * which the delta getters work. The back end's Create methods hand out raw pointers whose objects
 * belong to the device, so callers give them back through the Destroy methods. Call Init after
 * construction and DestroyAll before destruction, since neither step happens by itself.
 */
#pragma once
// The base of a haptic device: owns its surfaces, forces and shapes, maps the hardware
// position to a virtual mouse and projects the proxy point onto the screen. A back end
// implements the pure operations.
#include <list>
#include <map>

#include "haptic/HapticTypes.h"
#include "math/MathTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cCamera;
    class cResources;
    class iHapticForce;
    class iHapticShape;
    class iHapticSurface;
    class iPhysicsBody;
    class iVertexBuffer;

    // Keyed by name, so the map holds at most one surface for each name.
    typedef std::map<tString, iHapticSurface*> tHapticSurfaceMap;
    typedef tHapticSurfaceMap::iterator tHapticSurfaceMapIt;
    // A std::list keeps iterators to the other elements valid when one is erased, so a force or
    // shape can go without disturbing the rest.
    typedef std::list<iHapticForce*> tHapticForceList;
    typedef tHapticForceList::iterator tHapticForceListIt;
    typedef std::list<iHapticShape*> tHapticShapeList;
    typedef tHapticShapeList::iterator tHapticShapeListIt;
    typedef cSTLIterator<iHapticShape*, tHapticShapeList, tHapticShapeListIt> cHapticShapeIterator;

    class iLowLevelHaptic
    {
    public:
        // Starting the device is left to Init because a base constructor cannot reach the back
        // end's overrides: that part of the object does not exist yet.
        iLowLevelHaptic();
        // Empties the containers; what they point to is left to DestroyAll.
        virtual ~iLowLevelHaptic();

        // Copying is barred because a copy would hold the same raw pointers, and destroying
        // everything through both would delete each object twice.
        iLowLevelHaptic(const iLowLevelHaptic&) = delete;
        iLowLevelHaptic& operator=(const iLowLevelHaptic&) = delete;

        virtual void SetWorldScale(float afScale) = 0;
        virtual float GetWorldScale() = 0;
        virtual void SetRenderingActive(bool abX) = 0;
        virtual bool IsRenderingActive() = 0;
        virtual bool ShapeIsInContact(iHapticShape* apShape) = 0;
        virtual float GetMaxForce() = 0;
        virtual int GetNumberOfButtons() = 0;
        virtual cVector3f GetHardwarePosition() = 0;
        virtual cVector3f GetHardwareRotation() = 0;
        // The proxy point in world coordinates.
        virtual cVector3f GetProxyPosition() = 0;
        virtual void SetProxyRadius(float afRadius) = 0;
        virtual float GetProxyRadius() = 0;
        virtual bool ButtonIsPressed(int alNum) = 0;

        // The four surface types a physics material can name.
        virtual iHapticSurface* CreateSimpleSurface(const tString& asName, float afDamping,
                                                    float afStiffness) = 0;
        // Damping comes before stiffness in the surface methods, but after it in CreateSpringForce
        // and CreateViscosityForce. All of these are floats, so swapped arguments compile without
        // a warning.
        virtual iHapticSurface* CreateFrictionalSurface(const tString& asName, float afDamping,
                                                        float afStiffness, float afDynamicFriction,
                                                        float afStartingFriction,
                                                        float afTangentStiffness,
                                                        float afStoppingFriction) = 0;
        // The roughness values come ahead of the damping and stiffness pair, as do the two sticky
        // values in CreateStickySurface, so an argument list cannot be carried over from
        // CreateFrictionalSurface by adding to its end.
        virtual iHapticSurface*
        CreateRoughSurface(const tString& asName, float afDeviation, float afMean, float afDamping,
                           float afStiffness, float afDynamicFriction, float afStartingFriction,
                           float afTangentStiffness, float afStoppingFriction) = 0;
        virtual iHapticSurface* CreateStickySurface(const tString& asName, float afDeadHeight,
                                                    float afStickyStiffness, float afDamping,
                                                    float afStiffness, float afDynamicFriction,
                                                    float afStartingFriction,
                                                    float afTangentStiffness,
                                                    float afStoppingFriction) = 0;

        // The Create methods are pure and the base does not wrap them, so a back end must itself
        // enter each new object in the matching container; otherwise the lookups and Destroy
        // methods here cannot find it.
        virtual iHapticForce* CreateImpulseForce(const cVector3f& avForce) = 0;
        virtual iHapticForce* CreateSinusWaveForce(const cVector3f& avDirection, float afAmp,
                                                   float afFreq) = 0;
        virtual iHapticForce* CreateSawWaveForce(const cVector3f& avDirection, float afAmp,
                                                 float afFreq) = 0;
        virtual iHapticForce* CreateSpringForce(const cVector3f& avPosition, float afStiffness,
                                                float afDamping) = 0;
        virtual iHapticForce* CreateViscosityForce(const cVector3f& avVelocity, float afMass,
                                                   float afStiffness, float afDamping) = 0;

        virtual iHapticShape* CreateBoxShape(const tString& asName, const cVector3f& avSize,
                                             const cMatrixf* apOffsetMtx) = 0;
        // Takes its size as a vector, as the box does, whereas the cylinder and the capsule take a
        // radius and a height.
        virtual iHapticShape* CreateSphereShape(const tString& asName, const cVector3f& avSize,
                                                const cMatrixf* apOffsetMtx) = 0;
        virtual iHapticShape* CreateCylinderShape(const tString& asName, float afRadius,
                                                  float afHeight, const cMatrixf* apOffsetMtx) = 0;
        virtual iHapticShape* CreateCapsuleShape(const tString& asName, float afRadius,
                                                 float afHeight, const cMatrixf* apOffsetMtx) = 0;
        virtual iHapticShape* CreateMeshShape(const tString& asName,
                                              iVertexBuffer* apVtxBuffer) = 0;
        virtual iHapticShape* CreateShapeFromPhysicsBody(const tString& asName,
                                                         iPhysicsBody* apBody) = 0;
        // The force the device applies to the proxy now.
        virtual cVector3f GetProxyForce() = 0;

        // True when the device is ready.
        virtual bool InitLowLevel() = 0;
        virtual void UpdateLowLevel(float afTimeStep) = 0;

        // False when the device does not start; the hardware position is read otherwise.
        bool Init(cResources* apResources);
        void Update(float afTimeStep);

        // Reading does not reset anything, so repeated calls give the same result until the
        // positions are next updated. A previous x of 1 and a current x of 3 give 2.
        cVector3f GetHardwarePosDelta() const
        {
            return mvCurrentHardwarePos - mvPreviousHardwarePos;
        }

        // Set these before asking for a virtual mouse position. With an x range of -1..1 and a
        // screen 800 wide, a hardware x of 0 lands on 400; with a y range of -1..1, the top value
        // 1 lands on 0. Minimum and maximum must differ on both axes, as an empty range cannot be
        // stretched over the screen.
        void SetVirtualMousePosBounds(const cVector2f& avMin, const cVector2f& avMax,
                                      const cVector2f& avScreenSize);
        // The hardware x/y range mapped onto the screen, y turned upside down.
        cVector2f GetVirtualMousePos() const;
        cVector2f GetRelativeVirtualMousePos() const;

        // The proxy's normalised screen position scaled to avScreenSize.
        cVector2f GetProxyScreenPos(const cVector2f& avScreenSize) const;
        // Takes the screen size from the caller, like GetProxyScreenPos; mvScreenSize belongs to
        // the virtual mouse and may differ.
        cVector2f GetProxyScreenDeltaPos(const cVector2f& avScreenSize) const;

        // Only the pointer is stored, so the camera must stay alive for as long as it is set here.
        void SetCamera(cCamera* apCamera) { mpCamera = apCamera; }
        cCamera* GetCamera() const { return mpCamera; }
        void SetUpdateShapes(bool abX) { mbUpdateShapes = abX; }
        bool GetUpdateShapes() const { return mbUpdateShapes; }

        iHapticSurface* GetSurfaceFromName(const tString& asName);
        // Walks the live list, not a copy. Erasing the element it stands on invalidates it, so do
        // not destroy shapes in the middle of a walk.
        cHapticShapeIterator GetShapeIterator() { return cHapticShapeIterator(&mlstShapes); }
        bool ShapeExists(iHapticShape* apShape);

        // Deactivates every force; they stay in the list.
        void StopAllForces();
        // Forces and shapes can be destroyed one at a time, but for surfaces there is only
        // DestroyAll. A surface can be set on several shapes, so its life is tied to the device
        // and not to one shape.
        void DestroyForce(iHapticForce* apForce);
        void DestroyShape(iHapticShape* apShape);
        void DestroyAllShapes();
        // Surfaces, then forces, then shapes.
        void DestroyAll();

    protected:
        cResources* mpResources;
        cCamera* mpCamera;

        // The containers are protected so that back ends can fill them directly.
        tHapticSurfaceMap m_mapSurfaces;
        tHapticForceList mlstForces;
        tHapticShapeList mlstShapes;

        cVector3f mvPreviousHardwarePos;
        cVector3f mvCurrentHardwarePos;
        cVector2f mvPreviousScreenPos;
        cVector2f mvCurrentScreenPos;
        // Covers the first projection, when there is no earlier screen position to measure a
        // movement from.
        bool mbScreenPosFirstTime;

        cVector2f mvMinMousePos;
        cVector2f mvMaxMousePos;
        cVector2f mvScreenSize;

        bool mbUpdateShapes;
    };
} // namespace vyr
