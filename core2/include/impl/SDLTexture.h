#pragma once
// The OpenGL texture: one GL texture name per animation frame. Every operation needs the
// device's GL context current and leaves the texture target disabled.
#include <vector>

#include "graphics/Texture.h"

namespace vyr
{
    class cBitmap;
    class iLowLevelGraphics;

    class cSDLTexture : public iTexture
    {
    public:
        cSDLTexture(const tString& asName, eTextureType aType, eTextureUsage aUsage,
                    iLowLevelGraphics* apLowLevelGraphics);
        // Deletes every GL name.
        ~cSDLTexture();

        bool CreateFromBitmap(cBitmap* apBitmap) override;
        bool CreateAnimFromBitmapVec(const std::vector<cBitmap*>& avBitmaps) override;
        bool CreateCubeFromBitmapVec(const std::vector<cBitmap*>& avBitmaps) override;
        bool CreateFromRawData(const cVector3l& avSize, ePixelFormat aFormat,
                               unsigned char* apData) override;
        void SetRawData(int alLevel, const cVector3l& avOffset, const cVector3l& avSize,
                        ePixelFormat aFormat, void* apData) override;

        void Update(float afTimeStep) override;

        void SetFilter(eTextureFilter aFilter) override;
        void SetAnisotropyDegree(float afX) override;
        void SetWrapS(eTextureWrap aMode) override;
        void SetWrapT(eTextureWrap aMode) override;
        void SetWrapR(eTextureWrap aMode) override;
        void SetWrapSTR(eTextureWrap aMode) override;
        void SetCompareMode(eTextureCompareMode aMode) override;
        void SetCompareFunc(eTextureCompareFunc aFunc) override;

        void AutoGenerateMipmaps() override;

        bool HasAnimation() override;
        void NextFrame() override;
        void PrevFrame() override;
        float GetT() override;
        float GetTimeCount() override;
        void SetTimeCount(float afX) override;

        unsigned int GetCurrentLowlevelHandle() override { return GetTextureHandle(); }

        // The GL name the device binds: 0 without data; with several frames the one at the
        // truncated time count, held inside the frame range.
        unsigned int GetTextureHandle();
        // Grows the list of GL names to alCount with fresh names; never shrinks it.
        void GenerateHandles(int alCount);

        // Every GL name, one per frame (empty until a creation operation ran).
        const std::vector<unsigned int>& GetTextureHandles() const { return mvTextureHandles; }
        bool HasData() const { return mbContainsData; }

    private:
        // One mip level of source data.
        struct cLevelData
        {
            const unsigned char* mpData;
            int mlSize;
        };
        typedef std::vector<cLevelData> tLevelDataVec;

        bool CreateFromBitmapToHandle(cBitmap* apBitmap, int alHandleIdx);
        // Uploads every mip level of one image of the bitmap to a face of the GL name.
        bool UploadBitmapImage(unsigned int alHandle, cBitmap* apBitmap, int alImage, int alFace);
        bool UploadImage(unsigned int alHandle, const tLevelDataVec& avLevels,
                         const cVector3l& avSize, ePixelFormat aFormat, int alFace,
                         bool abGenerateMipMaps, bool abSizeDownAllowed);
        bool UploadLevel(int alLevel, const unsigned char* apData, int alByteSize,
                         const cVector3l& avSize, ePixelFormat aFormat, int alFace);
        void GenerateMipMaps(ePixelFormat aFormat, const cVector3l& avSize,
                             const unsigned char* apData, int alFace);
        void SetupProperties(int alHandleIdx);

        // Filter parameters on the bound name; false for a value outside the enumeration.
        bool ApplyFilter(eTextureFilter aFilter);
        void ApplyWrap(unsigned int alParam, eTextureWrap aMode);
        // Stores one axis' wrap mode and applies it to every GL name that holds data.
        void SetOneWrap(eTextureWrap& aStored, unsigned int alParam, eTextureWrap aMode);
        // Binds each GL name in turn on the enabled target and runs the function.
        template <class tFunc> void ForEachHandle(tFunc aFunc);

        // Turns the time count at the end it moved toward: loop back or change direction.
        void WrapTimeCount(bool abCountRose);

        unsigned int GetGLTarget() const;
        unsigned int GetGLFaceTarget(int alFace) const;

        std::vector<unsigned int> mvTextureHandles;
        bool mbContainsData;
        iLowLevelGraphics* mpSDLGraphics;
        float mfTimeCount;
        float mfTimeDir;
    };
} // namespace vyr
