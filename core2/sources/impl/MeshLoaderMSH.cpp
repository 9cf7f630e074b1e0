/*
 * Registers the two extensions this loader accepts and supplies the checks and trace helpers its
 * readers are built on. A load passes its buffer through CheckHeader first, then sends record
 * counts through GetCount before sizing anything from them. Failures in the records end in
 * ReportDamage, which logs the read position and returns false, so a bool reader can fail with a
 * single return statement. Trace and the text helpers share one switch, gbLogMSHLoad, and have no
 * effect on what is loaded.
 */
#include "impl/MeshLoaderMSH.h"

#include <cstdarg>
#include <cstdio>

#include "system/BinaryBuffer.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

namespace vyr
{
    bool gbLogMSHLoad = false;

    cMeshLoaderMSH::cMeshLoaderMSH(iLowLevelGraphics* apLowLevelGraphics)
        : iMeshLoader(apLowLevelGraphics)
    {
        AddSupportedExtension("msh");
        AddSupportedExtension("anm");
    }

    cMeshLoaderMSH::~cMeshLoaderMSH() {}

    cWorld* cMeshLoaderMSH::LoadWorld(const tWString& asFile, cScene* apScene, unsigned int alFlags)
    {
        (void)asFile;
        (void)apScene;
        (void)alFlags;
        return nullptr;
    }

    //------------------------------------------------------------------
    // Reading checks

    bool cMeshLoaderMSH::ReportDamage(cBinaryBuffer* apBuffer, const char* apWhat)
    {
        Error("Mesh cache '%s' is truncated or damaged: %s at byte %zu of %zu!\n",
              cString::To8Char(apBuffer->GetFileName()).c_str(), apWhat, apBuffer->GetPos(),
              apBuffer->GetSize());
        return false;
    }

    bool cMeshLoaderMSH::GetCount(cBinaryBuffer* apBuffer, size_t alMinBytesEach,
                                  const char* apWhat, int* apCount)
    {
        *apCount = 0;
        const int32_t lCount = apBuffer->GetInt32();
        if (apBuffer->HasReadError())
            return ReportDamage(apBuffer, apWhat);

        // Every item needs at least alMinBytesEach more bytes, so a larger count cannot be
        // honest; refusing it here keeps absurd counts from reaching any allocation.
        const size_t lRemaining = apBuffer->GetSize() - apBuffer->GetPos();
        // Dividing the unread bytes avoids the overflow that multiplying the count could cause.
        // With 100 bytes left and 12 per item the limit is 8, so a count of 9 is refused.
        // alMinBytesEach must not be zero.
        if (lCount < 0 || static_cast<size_t>(lCount) > lRemaining / alMinBytesEach)
        {
            tString sWhat = tString(apWhat) + " " + cString::ToString(static_cast<int>(lCount), 0);
            return ReportDamage(apBuffer, sWhat.c_str());
        }
        *apCount = lCount;
        return true;
    }

    // Reads from the current position, so it has to run first on a freshly loaded buffer. On
    // success the position is just past the two integers, at the first record field.
    bool cMeshLoaderMSH::CheckHeader(cBinaryBuffer* apBuffer, const tString& asFile)
    {
        const int32_t lMagic = apBuffer->GetInt32();
        if (apBuffer->HasReadError() || lMagic != kMagic)
        {
            Error("File '%s' does not have right MSH magic number! Invalid header!\n",
                  asFile.c_str());
            return false;
        }
        const int32_t lVersion = apBuffer->GetInt32();
        if (apBuffer->HasReadError() || lVersion != kVersion)
        {
            Error("File '%s' does not have right MSH version!\n", asFile.c_str());
            return false;
        }
        return true;
    }

    //------------------------------------------------------------------
    // Trace

    void cMeshLoaderMSH::Trace(const char* apFormat, ...)
    {
        // Callers have built their arguments by now, so MatrixText and the like still run when
        // tracing is off.
        if (gbLogMSHLoad == false)
            return;
        char vText[2048];
        va_list ap;
        va_start(ap, apFormat);
        vsnprintf(vText, sizeof(vText), apFormat, ap);
        va_end(ap);
        vText[sizeof(vText) - 1] = 0;
        Log("%s", vText);
    }

    tString cMeshLoaderMSH::MatrixText(const cMatrixf& a_mtxMat)
    {
        // A float printed with %f takes at most 47 characters, so sixteen of them with their
        // separators stay below 800.
        char vText[1024];
        const float* v = a_mtxMat.v;
        snprintf(vText, sizeof(vText),
                 "[%f : %f : %f : %f] [%f : %f : %f : %f] [%f : %f : %f : %f] "
                 "[%f : %f : %f : %f]",
                 v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11], v[12],
                 v[13], v[14], v[15]);
        return vText;
    }

    tString cMeshLoaderMSH::VectorText(const cVector3f& avVec)
    {
        char vText[192];
        snprintf(vText, sizeof(vText), "%f : %f : %f", avVec.x, avVec.y, avVec.z);
        return vText;
    }

    tString cMeshLoaderMSH::LevelSpaces(int alDepth)
    {
        return tString(static_cast<size_t>(alDepth > 0 ? alDepth : 0), ' ');
    }
} // namespace vyr
