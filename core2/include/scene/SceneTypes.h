#pragma once
// Plain records a map fills in while it loads and that saved games write as XML, and the small
// constant tables that several scene classes read.
#include "graphics/Color.h"
#include "math/MathTypes.h"
#include "system/SerializeClass.h"
#include "system/SystemTypes.h"

namespace vyr
{
    // A named, typed box-shaped area of a map. Owned by the world.
    class cAreaEntity : public iSerializable
    {
        VYR_SERIALIZE_CLASS(cAreaEntity)

        explicit cAreaEntity(const tString& asName = "");

        const tString& GetName() const { return msName; }

        tString msName;
        tString msType;
        cMatrixf m_mtxTransform;
        cVector3f mvSize;
    };

    // A named place where the player can start. Owned by the world.
    class cStartPosEntity : public iSerializable
    {
        VYR_SERIALIZE_CLASS(cStartPosEntity)

        explicit cStartPosEntity(const tString& asName = "");

        const tString& GetName() const { return msName; }

        cMatrixf m_mtxTransform;
        tString msName;
    };

    //------------------------------------------------------------------
    // Shared tables

    // Corner offsets of a rope segment's quad, in drawing order.
    extern const cVector2f gvPosAdd[4];

    // Debug colour of a box-tree node by its depth in the tree.
    constexpr int kBoxTreeLevelColorNum = 10;
    extern const cColor LevelColor[kBoxTreeLevelColorNum];

    // Scratch text for the indentation of the box trees' debug output; empty at start.
    extern tString gsTempSpaces;
} // namespace vyr
