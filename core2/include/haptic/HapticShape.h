#pragma once
// A solid the device lets the user touch; made and owned by the device. A shape can follow an
// entity: the first by its local matrix, else the second by its world matrix.
#include "haptic/HapticTypes.h"
#include "math/MathTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class iEntity3D;
    class iHapticSurface;

    class iHapticShape
    {
    public:
        iHapticShape(const tString& asName, eHapticShapeType aType)
            : msName(asName), mType(aType), mpLocalEntity(nullptr), mpWorldEntity(nullptr),
              mlTransformCount(-1)
        {
        }
        virtual ~iHapticShape() {}

        virtual void SetSurface(iHapticSurface* apSurface) = 0;
        virtual iHapticSurface* GetSurface() = 0;
        virtual void SetTransform(const cMatrixf& a_mtxTransform) = 0;
        virtual cMatrixf GetTransform() = 0;
        virtual void SetEnabled(bool abX) = 0;
        virtual bool GetEnabled() = 0;

        const tString& GetName() const { return msName; }
        eHapticShapeType GetType() const { return mType; }

        void SetLocalEntity(iEntity3D* apEntity) { mpLocalEntity = apEntity; }
        iEntity3D* GetLocalEntity() const { return mpLocalEntity; }
        void SetWorldEntity(iEntity3D* apEntity) { mpWorldEntity = apEntity; }
        iEntity3D* GetWorldEntity() const { return mpWorldEntity; }

        // The entity's transform update count when the shape last followed it.
        void SetTransformCount(int alCount) { mlTransformCount = alCount; }
        int GetTransformCount() const { return mlTransformCount; }

    private:
        tString msName;
        eHapticShapeType mType;
        iEntity3D* mpLocalEntity;
        iEntity3D* mpWorldEntity;
        int mlTransformCount;
    };
} // namespace vyr
