/*
 * Keeps the device-independent state of a haptic device: its position, the proxy's place on
 * screen, and the lists of surfaces, forces and shapes. Init starts the device and takes a first
 * position, and Update then steps it, shifts current positions into the previous ones and copies
 * moved entities' transforms to their shapes. The mouse and proxy getters only convert what the
 * last Update stored, so their results change once per update.
 */
#include "haptic/LowLevelHaptic.h"

#include "haptic/HapticForce.h"
#include "haptic/HapticShape.h"
#include "haptic/HapticSurface.h"
#include "math/Math.h"
#include "scene/Camera.h"
#include "scene/Entity3D.h"

namespace vyr
{
    namespace
    {
        // Set by the first update of any device: only then is there no earlier position.
        bool gbHardwareSet = false;
    } // namespace

    iLowLevelHaptic::iLowLevelHaptic()
        : mpResources(nullptr), mpCamera(nullptr), mbScreenPosFirstTime(false),
          mvMinMousePos(-50, -50), mvMaxMousePos(50, 50), mvScreenSize(800, 600),
          mbUpdateShapes(true)
    {
    }

    // Clearing the containers frees none of the objects they point to; DestroyAll does that and
    // has to run earlier.
    iLowLevelHaptic::~iLowLevelHaptic()
    {
        m_mapSurfaces.clear();
        mlstForces.clear();
        mlstShapes.clear();
    }

    bool iLowLevelHaptic::Init(cResources* apResources)
    {
        mpResources = apResources;
        if (!InitLowLevel())
            return false;
        // The position can be read only once the device has started. Using it for both values
        // makes the first movement zero.
        mvCurrentHardwarePos = GetHardwarePosition();
        mvPreviousHardwarePos = mvCurrentHardwarePos;
        mbScreenPosFirstTime = true;
        return true;
    }

    void iLowLevelHaptic::Update(float afTimeStep)
    {
        UpdateLowLevel(afTimeStep);

        mvPreviousHardwarePos = mvCurrentHardwarePos;
        mvCurrentHardwarePos = GetHardwarePosition();
        if (!gbHardwareSet)
        {
            mvPreviousHardwarePos = mvCurrentHardwarePos;
            gbHardwareSet = true;
        }

        if (mpCamera)
        {
            mvPreviousScreenPos = mvCurrentScreenPos;
            cVector3f vProxy = GetProxyPosition();
            cVector3f vView = cMath::MatrixMul(mpCamera->GetViewMatrix(), vProxy);
            cVector3f vScreen = cMath::MatrixMulDivideW(mpCamera->GetProjectionMatrix(), vView);
            // Turns projected coordinates of -1 to 1 into 0 to 1 with y pointing down, so (-1, 1)
            // becomes (0, 0), the top left, and (0, 0) becomes (0.5, 0.5).
            mvCurrentScreenPos = cVector2f((vScreen.x + 1) * 0.5f, (1 - vScreen.y) * 0.5f);
            if (mbScreenPosFirstTime)
            {
                // There is no earlier screen position yet, so the first delta is made zero instead
                // of a jump.
                mvPreviousScreenPos = mvCurrentScreenPos;
                mbScreenPosFirstTime = false;
            }
        }

        if (!mbUpdateShapes)
            return;
        for (iHapticShape* pShape : mlstShapes)
        {
            iEntity3D* pLocal = pShape->GetLocalEntity();
            iEntity3D* pWorld = pShape->GetWorldEntity();
            // A transform is copied only when the entity's update count differs from the one the
            // shape remembers, which spares shapes that have not moved. A local entity supplies
            // its local matrix, a world entity its world matrix.
            if (pLocal && pLocal->GetTransformUpdateCount() != pShape->GetTransformCount())
            {
                pShape->SetTransformCount(pLocal->GetTransformUpdateCount());
                pShape->SetTransform(pLocal->GetLocalMatrix());
            }
            else if (pWorld && pWorld->GetTransformUpdateCount() != pShape->GetTransformCount())
            {
                pShape->SetTransformCount(pWorld->GetTransformUpdateCount());
                pShape->SetTransform(pWorld->GetWorldMatrix());
            }
        }
    }

    // The minimum and maximum must differ on both axes, as the mouse getters divide by their
    // difference.
    void iLowLevelHaptic::SetVirtualMousePosBounds(const cVector2f& avMin, const cVector2f& avMax,
                                                   const cVector2f& avScreenSize)
    {
        mvMinMousePos = avMin;
        mvMaxMousePos = avMax;
        mvScreenSize = avScreenSize;
    }

    // Maps the device position from the bounds to the screen, flipping y. With the default bounds
    // of -50 to 50 and a screen of 800 by 600, a device at (0, 25) gives (400, 150). Nothing is
    // clamped, so a position outside the bounds lands off the screen.
    cVector2f iLowLevelHaptic::GetVirtualMousePos() const
    {
        cVector2f vRange = mvMaxMousePos - mvMinMousePos;
        float fX = (mvCurrentHardwarePos.x - mvMinMousePos.x) / vRange.x;
        float fY = (mvCurrentHardwarePos.y - mvMinMousePos.y) / vRange.y;
        return cVector2f(fX * mvScreenSize.x, (1 - fY) * mvScreenSize.y);
    }

    // Uses only the size of the bounds, since their origin cancels out in a difference. With the
    // defaults, a movement of 10 on both axes gives (80, -60).
    cVector2f iLowLevelHaptic::GetRelativeVirtualMousePos() const
    {
        cVector3f vDelta = GetHardwarePosDelta();
        cVector2f vRange = mvMaxMousePos - mvMinMousePos;
        return cVector2f(vDelta.x / vRange.x * mvScreenSize.x,
                         -(vDelta.y / vRange.y) * mvScreenSize.y);
    }

    // The stored position runs from 0 to 1 across the view, so the caller may pass any screen
    // size, not just the one set with the bounds.
    cVector2f iLowLevelHaptic::GetProxyScreenPos(const cVector2f& avScreenSize) const
    {
        return cVector2f(mvCurrentScreenPos.x * avScreenSize.x,
                         mvCurrentScreenPos.y * avScreenSize.y);
    }

    cVector2f iLowLevelHaptic::GetProxyScreenDeltaPos(const cVector2f& avScreenSize) const
    {
        return cVector2f((mvCurrentScreenPos.x - mvPreviousScreenPos.x) * avScreenSize.x,
                         (mvCurrentScreenPos.y - mvPreviousScreenPos.y) * avScreenSize.y);
    }

    iHapticSurface* iLowLevelHaptic::GetSurfaceFromName(const tString& asName)
    {
        tHapticSurfaceMapIt it = m_mapSurfaces.find(asName);
        return it == m_mapSurfaces.end() ? nullptr : it->second;
    }

    // Compares addresses only and never looks inside apShape, so it can be asked about a shape
    // that may already be deleted.
    bool iLowLevelHaptic::ShapeExists(iHapticShape* apShape)
    {
        for (iHapticShape* pShape : mlstShapes)
        {
            if (pShape == apShape)
                return true;
        }
        return false;
    }

    // Forces are switched off but stay in the list and can be activated again.
    void iLowLevelHaptic::StopAllForces()
    {
        for (iHapticForce* pForce : mlstForces)
            pForce->SetActive(false);
    }

    void iLowLevelHaptic::DestroyForce(iHapticForce* apForce)
    {
        for (tHapticForceListIt it = mlstForces.begin(); it != mlstForces.end(); ++it)
        {
            if (*it == apForce)
            {
                mlstForces.erase(it);
                // The loop must stop here, because erasing has made the iterator invalid.
                break;
            }
        }
        // The object is deleted even if it was not in the list, and null is harmless. DestroyShape
        // works the same way.
        delete apForce;
    }

    void iLowLevelHaptic::DestroyShape(iHapticShape* apShape)
    {
        for (tHapticShapeListIt it = mlstShapes.begin(); it != mlstShapes.end(); ++it)
        {
            if (*it == apShape)
            {
                mlstShapes.erase(it);
                break;
            }
        }
        delete apShape;
    }

    void iLowLevelHaptic::DestroyAllShapes()
    {
        STLDeleteAll(mlstShapes);
    }

    // Pointers to surfaces, forces or shapes obtained earlier must not be used after this.
    void iLowLevelHaptic::DestroyAll()
    {
        STLMapDeleteAll(m_mapSurfaces);
        STLDeleteAll(mlstForces);
        DestroyAllShapes();
    }
} // namespace vyr
