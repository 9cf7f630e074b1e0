#include "graphics/BoneState.h"

#include "math/Math.h"

namespace vyr
{
    // The body matrices start as identity so a state never tied to a body reads a sane value.
    cBoneState::cBoneState(const tString& asName, bool abAutoDeleteChildren)
        : cNode3D(asName, abAutoDeleteChildren), mpBody(nullptr), mpColliderBody(nullptr),
          m_mtxBody(cMatrixf::Identity), m_mtxInvBody(cMatrixf::Identity)
    {
    }

    cBoneState::~cBoneState() = default;

    void cBoneState::SetBodyMatrix(const cMatrixf& a_mtxBody)
    {
        m_mtxBody = a_mtxBody;
        m_mtxInvBody = cMath::MatrixInverse(a_mtxBody);
    }
} // namespace vyr
