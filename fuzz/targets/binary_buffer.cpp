// The binary buffer every binary format reads through: a file loaded, then read as a series
// of values whose kinds the input's own bytes pick.
#include "FuzzSupport.h"
#include "math/Quaternion.h"
#include "system/BinaryBuffer.h"

// The input is both data and script: each round takes one byte whose low four bits pick a reader
// and whose high four bits give a count, and that reader goes on from the bytes behind it. A file
// that fails to load ends the run early.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* apData, size_t alSize)
{
    static const bool bInit = (vyrfuzz::QuietLog(), true);
    (void)bInit;
    const std::string sPath = vyrfuzz::WriteInput("input.bin", apData, alSize);
    vyr::cBinaryBuffer buffer(vyrfuzz::W(sPath));
    if (!buffer.Load())
        return 0;
    int32_t vInts[64];
    int16_t vShorts[64];
    float vFloats[64];
    char vChars[64];
    // At most 256 rounds. The end is tested only before the kind byte, so a reader can be asked
    // for more than is left.
    for (int i = 0; i < 256 && buffer.GetPos() < buffer.GetSize(); ++i)
    {
        const unsigned char cKind = buffer.GetUnsignedChar();
        // Gives 0 to 60 in steps of 4, which fits the 64-element arrays: byte 0x5A picks case 10
        // with 5 * 4 = 20 shorts.
        const size_t lCount = static_cast<size_t>(cKind >> 4) * 4;
        vyr::tString sText;
        vyr::cVector3f vVec;
        vyr::cQuaternion qRot;
        vyr::cMatrixf mtx;
        vyr::cColor col;
        switch (cKind & 15)
        {
        case 0:
            buffer.GetInt32();
            break;
        case 1:
            buffer.GetFloat32();
            break;
        case 2:
            buffer.GetString(&sText);
            break;
        case 3:
            buffer.GetShort16();
            break;
        case 4:
            buffer.GetBool();
            break;
        case 5:
            buffer.GetVector3f(&vVec);
            break;
        case 6:
            buffer.GetQuaternion(&qRot);
            break;
        case 7:
            buffer.GetMatrixf(&mtx);
            break;
        case 8:
            buffer.GetColor(&col);
            break;
        case 9:
            buffer.GetInt32Array(vInts, lCount);
            break;
        case 10:
            buffer.GetShort16Array(vShorts, lCount);
            break;
        case 11:
            buffer.GetFloat32Array(vFloats, lCount);
            break;
        case 12:
            buffer.GetCharArray(vChars, lCount);
            break;
        case 13:
            // The skip can ask for a position past the end.
            buffer.SetPos(buffer.GetPos() + lCount);
            break;
        // Kinds 14 and 15.
        default:
            buffer.GetUnsignedShort16();
            break;
        }
    }
    return 0;
}
