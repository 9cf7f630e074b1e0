#include "scene/SceneTypes.h"

namespace vyr
{
    // Out of line on purpose: constructing a record pulls this file, and with it the
    // registrations below, out of the static library.
    cAreaEntity::cAreaEntity(const tString& asName)
        : msName(asName), m_mtxTransform(cMatrixf::Identity), mvSize(0, 0, 0)
    {
    }

    cStartPosEntity::cStartPosEntity(const tString& asName)
        : m_mtxTransform(cMatrixf::Identity), msName(asName)
    {
    }

    //------------------------------------------------------------------
    // The field order is the order saved files list the fields in.

    VYR_SERIALIZE_BEGIN_ROOT(cAreaEntity)
    VYR_SERIALIZE_VAR(msName, eSerializeType_String)
    VYR_SERIALIZE_VAR(msType, eSerializeType_String)
    VYR_SERIALIZE_VAR(m_mtxTransform, eSerializeType_Matrixf)
    VYR_SERIALIZE_VAR(mvSize, eSerializeType_Vector3f)
    VYR_SERIALIZE_END(cAreaEntity)

    // The name is written before the transform although it is declared after it.
    VYR_SERIALIZE_BEGIN_ROOT(cStartPosEntity)
    VYR_SERIALIZE_VAR(msName, eSerializeType_String)
    VYR_SERIALIZE_VAR(m_mtxTransform, eSerializeType_Matrixf)
    VYR_SERIALIZE_END(cStartPosEntity)

    //------------------------------------------------------------------

    const cVector2f gvPosAdd[4] = {cVector2f(1, 0), cVector2f(-1, 0), cVector2f(-1, 1),
                                   cVector2f(1, 1)};

    // clang-format off
    const cColor LevelColor[kBoxTreeLevelColorNum] = {
        cColor(1, 1, 1, 1),    cColor(1, 0, 1, 1),      cColor(1, 1, 0, 1),
        cColor(0, 1, 1, 1),    cColor(0, 0, 1, 1),      cColor(0, 1, 0, 1),
        cColor(1, 0, 0, 1),    cColor(1, 0.5f, 1, 1),   cColor(1, 1, 0.5f, 1),
        cColor(1, 0.5f, 0.5f, 1)};
    // clang-format on

    tString gsTempSpaces;
} // namespace vyr
