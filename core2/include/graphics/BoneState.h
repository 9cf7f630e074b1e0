#pragma once
// The per-entity node of one skeleton bone: animations move it, and under rag-doll physics a
// body drives it through the fixed body matrix.
#include "math/MathTypes.h"
#include "scene/Node3D.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class iPhysicsBody;

    class cBoneState : public cNode3D
    {
    public:
        cBoneState(const tString& asName, bool abAutoDeleteChildren);
        ~cBoneState() override;

        // Neither body is owned.
        void SetBody(iPhysicsBody* apBody) { mpBody = apBody; }
        iPhysicsBody* GetBody() const { return mpBody; }
        void SetColliderBody(iPhysicsBody* apBody) { mpColliderBody = apBody; }
        iPhysicsBody* GetColliderBody() const { return mpColliderBody; }

        // Keeps the inverse in step with the matrix.
        void SetBodyMatrix(const cMatrixf& a_mtxBody);
        const cMatrixf& GetBodyMatrix() const { return m_mtxBody; }
        const cMatrixf& GetInvBodyMatrix() const { return m_mtxInvBody; }

    private:
        iPhysicsBody* mpBody;
        iPhysicsBody* mpColliderBody;

        cMatrixf m_mtxBody;
        cMatrixf m_mtxInvBody;
    };
} // namespace vyr
