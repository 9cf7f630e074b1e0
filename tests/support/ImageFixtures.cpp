/*
 * Builds DDS, TGA and TIFF files as byte strings in memory and hands the finished string to
 * WriteFile, so a rejected argument leaves no half-written file behind. The two block makers
 * produce DXT data in face-major order, and WriteDxtDds checks that data against the same
 * DdsLayout before it puts the header in front. Multi-byte numbers go through Put16, Put32 and
 * Set32, which fix the byte order to little-endian whatever the host uses. SaveWithDevil is the
 * exception: it lets DevIL encode the pixels and restores the DevIL settings it changed.
 */
#include "ImageFixtures.h"

#include <IL/il.h>

#include "TestSupport.h"

namespace vyrtest
{
    namespace
    {
        // Appends the low 16 bits, low byte first, and drops anything above them: 0x1234 becomes
        // the bytes 34 12. Put32 relies on this by passing its two halves, low half first.
        void Put16(std::string& asOut, uint32_t alValue)
        {
            asOut.push_back(char(alValue & 0xff));
            asOut.push_back(char((alValue >> 8) & 0xff));
        }

        void Put32(std::string& asOut, uint32_t alValue)
        {
            Put16(asOut, alValue & 0xffff);
            Put16(asOut, alValue >> 16);
        }

        // Overwrites four bytes that are already in the string, where Put32 would append.
        // WriteMultiPageTiff uses it to fill in an offset that was unknown when its field was
        // written, so alPos + 3 must lie inside asOut.
        void Set32(std::string& asOut, size_t alPos, uint32_t alValue)
        {
            for (int i = 0; i < 4; ++i)
                asOut[alPos + i] = char((alValue >> (8 * i)) & 0xff);
        }

        // Header flags and capabilities of the DDS format.
        const uint32_t kDdsCaps = 0x1, kDdsHeight = 0x2, kDdsWidth = 0x4, kDdsPitch = 0x8;
        const uint32_t kDdsPixelFormat = 0x1000, kDdsMipCount = 0x20000, kDdsLinearSize = 0x80000;
        const uint32_t kDdsPfAlpha = 0x1, kDdsPfFourCC = 0x4, kDdsPfRgb = 0x40;
        const uint32_t kDdsCapsComplex = 0x8, kDdsCapsTexture = 0x1000, kDdsCapsMipMap = 0x400000;
        // The first value marks a cube map and the second sets the six face bits, 0x400 to 0x8000,
        // one for each face.
        const uint32_t kDdsCaps2CubeAll = 0x200 | 0xFC00;

        // "DDS " and the 124-byte header; the pixel format block is passed in (32 bytes).
        std::string DdsHeader(uint32_t alFlags, int alWidth, int alHeight, uint32_t alPitch,
                              int alMips, const std::string& asPixelFormat, uint32_t alCaps,
                              uint32_t alCaps2)
        {
            // The fields have no names in the file, so their order here is the format. After the
            // magic come 28 bytes of fields, 44 reserved, 32 of pixel format and 20 of
            // capabilities, which makes the 124 announced; pixel data therefore starts at byte
            // 128. A pixel format block of another length would shift everything behind it.
            std::string s = "DDS ";
            Put32(s, 124);
            Put32(s, alFlags);
            Put32(s, uint32_t(alHeight));
            Put32(s, uint32_t(alWidth));
            Put32(s, alPitch);
            Put32(s, 0); // depth
            Put32(s, uint32_t(alMips));
            for (int i = 0; i < 11; ++i)
                Put32(s, 0);
            s += asPixelFormat;
            Put32(s, alCaps);
            Put32(s, alCaps2);
            Put32(s, 0);
            Put32(s, 0);
            Put32(s, 0);
            return s;
        }

        // Sizes and level count must be positive before Faces() * mipLevels or a level size is
        // turned into an unsigned number.
        bool LayoutValid(const DdsLayout& aLayout)
        {
            return aLayout.width > 0 && aLayout.height > 0 && aLayout.mipLevels >= 1;
        }
    } // namespace

    int DdsLayout::LevelWidth(int alMip) const
    {
        // Each level halves the size, rounding down, and stops at one pixel: a width of 16 gives
        // 16, 8, 4, 2, 1, and a further level would shift to 0 and is held at 1.
        int w = width >> alMip;
        return w < 1 ? 1 : w;
    }

    int DdsLayout::LevelHeight(int alMip) const
    {
        int h = height >> alMip;
        return h < 1 ? 1 : h;
    }

    int DdsLayout::LevelBytes(int alMip) const
    {
        // DXT stores whole 4x4 blocks, so both sides round up. A 16x16 DXT5 level has 4 * 4 blocks
        // of 16 bytes, 256 in all, while its 2x2 and 1x1 levels still take one full block each.
        return ((LevelWidth(alMip) + 3) / 4) * ((LevelHeight(alMip) + 3) / 4) * BlockBytes();
    }

    DxtBlocks MakePatternBlocks(const DdsLayout& aLayout, uint32_t alSeed)
    {
        DxtBlocks vBlocks;
        // The state runs on across faces and levels, so their contents differ while the same seed
        // and layout repeat the same bytes on each run. The added 1 keeps seed 0 from starting at
        // state 0. Unsigned arithmetic wraps, which the generator depends on.
        uint32_t lState = alSeed * 2654435761u + 1;
        for (int f = 0; f < aLayout.Faces(); ++f)
        {
            for (int m = 0; m < aLayout.mipLevels; ++m)
            {
                std::string sLevel;
                for (int i = 0; i < aLayout.LevelBytes(m); ++i)
                {
                    lState = lState * 1103515245u + 12345u;
                    // Takes bits 16 to 23, because the lowest bits of such a generator repeat
                    // after very short periods.
                    sLevel.push_back(char(lState >> 16));
                }
                vBlocks.push_back(sLevel);
            }
        }
        return vBlocks;
    }

    DxtBlocks MakeSolidBlocks(const DdsLayout& aLayout, const std::vector<Rgb565Alpha>& aColors)
    {
        DxtBlocks vBlocks;
        size_t k = 0;
        for (int f = 0; f < aLayout.Faces(); ++f)
        {
            for (int m = 0; m < aLayout.mipLevels; ++m, ++k)
            {
                // The index k counts face * mipLevels + mip, so a cube with 3 levels needs 18
                // colours. Too few colours make at() throw; extra ones are ignored.
                const Rgb565Alpha& c = aColors.at(k);
                std::string sBlock;
                if (aLayout.kind == DxtKind::DXT5)
                {
                    // Both alpha end points equal, every index 0.
                    sBlock.push_back(char(c.alpha));
                    sBlock.push_back(char(c.alpha));
                    sBlock.append(6, '\0');
                }
                // Packs red into the top five bits, green into the middle six and blue into the
                // low five: r5 = 31 with the others 0 gives 0xF800. Each channel must already fit
                // its width, or it spills into its neighbour.
                uint32_t lColor = uint32_t(c.r5 << 11 | c.g6 << 5 | c.b5);
                Put16(sBlock, lColor);
                Put16(sBlock, lColor);
                // Index 0 for all 16 pixels selects the first end point. Equal end points put a
                // DXT1 block into its three-colour mode, but index 0 still means the opaque first
                // colour there.
                Put32(sBlock, 0);

                std::string sLevel;
                for (int i = 0; i < aLayout.LevelBytes(m) / aLayout.BlockBytes(); ++i)
                    sLevel += sBlock;
                vBlocks.push_back(sLevel);
            }
        }
        return vBlocks;
    }

    bool WriteDxtDds(const std::string& asPath, const DdsLayout& aLayout, const DxtBlocks& aBlocks)
    {
        // LayoutValid has to come first: it rules out a negative level count before the product is
        // converted to size_t.
        if (!LayoutValid(aLayout) || aBlocks.size() != size_t(aLayout.Faces() * aLayout.mipLevels))
        {
            return false;
        }

        std::string sFormat;
        Put32(sFormat, 32);
        // With the four-character code flag set, the code names the compression, and the bit count
        // and four masks after it stay zero. Those eight 32-bit values fill the 32 bytes DdsHeader
        // expects.
        Put32(sFormat, kDdsPfFourCC);
        sFormat += aLayout.kind == DxtKind::DXT1 ? "DXT1" : "DXT5";
        for (int i = 0; i < 5; ++i)
            Put32(sFormat, 0);

        uint32_t lFlags = kDdsCaps | kDdsHeight | kDdsWidth | kDdsPixelFormat | kDdsLinearSize;
        uint32_t lCaps = kDdsCapsTexture;
        if (aLayout.mipLevels > 1)
        {
            lFlags |= kDdsMipCount;
            lCaps |= kDdsCapsComplex | kDdsCapsMipMap;
        }
        if (aLayout.cube)
            lCaps |= kDdsCapsComplex;

        // The size field holds the bytes of the base level of one face, not of the whole file. A
        // single level is written as mip count 0, matching the flag left out above.
        std::string sFile =
            DdsHeader(lFlags, aLayout.width, aLayout.height, uint32_t(aLayout.LevelBytes(0)),
                      aLayout.mipLevels > 1 ? aLayout.mipLevels : 0, sFormat, lCaps,
                      aLayout.cube ? kDdsCaps2CubeAll : 0);
        size_t k = 0;
        for (int f = 0; f < aLayout.Faces(); ++f)
        {
            for (int m = 0; m < aLayout.mipLevels; ++m, ++k)
            {
                // Each face is stored with all its levels before the next face begins, the same
                // order as DxtBlocks, so the blocks are simply appended. A wrong size returns
                // before anything is written to disk.
                if (aBlocks[k].size() != size_t(aLayout.LevelBytes(m)))
                    return false;
                sFile += aBlocks[k];
            }
        }
        return WriteFile(asPath, sFile);
    }

    bool WriteRgbaDds(const std::string& asPath, int alWidth, int alHeight,
                      const std::string& aRgba)
    {
        if (alWidth <= 0 || alHeight <= 0 || aRgba.size() != size_t(alWidth * alHeight * 4))
            return false;

        std::string sFormat;
        // Size, flags, an unused four-character code, 32 bits per pixel and the four masks again
        // make 32 bytes.
        Put32(sFormat, 32);
        Put32(sFormat, kDdsPfRgb | kDdsPfAlpha);
        Put32(sFormat, 0);
        Put32(sFormat, 32);
        // Masks of a little-endian 32-bit word whose bytes are R, G, B, A.
        Put32(sFormat, 0x000000ff);
        Put32(sFormat, 0x0000ff00);
        Put32(sFormat, 0x00ff0000);
        Put32(sFormat, 0xff000000);

        std::string sFile =
            DdsHeader(kDdsCaps | kDdsHeight | kDdsWidth | kDdsPixelFormat | kDdsPitch, alWidth,
                      alHeight, uint32_t(alWidth * 4), 0, sFormat, kDdsCapsTexture, 0);
        sFile += aRgba;
        return WriteFile(asPath, sFile);
    }

    bool SaveWithDevil(const std::string& asPath, int alWidth, int alHeight, unsigned aFormat,
                       unsigned aType, int alChannels, const void* apPixels)
    {
        ilInit();
        // The type is checked before the attributes are pushed, so this early return has nothing
        // to pop.
        ILenum lType = ilTypeFromExt(asPath.c_str());
        if (lType == IL_TYPE_UNKNOWN)
            return false;

        ilPushAttrib(IL_ORIGIN_BIT | IL_FILE_BIT);
        ilEnable(IL_ORIGIN_SET);
        ilOriginFunc(IL_ORIGIN_UPPER_LEFT);
        // Without this, ilSave refuses to replace a file that already exists.
        ilEnable(IL_FILE_OVERWRITE);

        ILuint lImage = ilGenImage();
        ilBindImage(lImage);
        bool bOk = ilTexImage(ILuint(alWidth), ILuint(alHeight), 1, ILubyte(alChannels), aFormat,
                              aType, const_cast<void*>(apPixels));
        // The pixels given start with the top row; DevIL assumes the bottom one.
        ilRegisterOrigin(IL_ORIGIN_UPPER_LEFT);
        // Saving is skipped when the image could not be created, but the image is still deleted
        // and the attributes popped, keeping push and pop paired.
        bOk = bOk && ilSave(lType, asPath.c_str());
        ilDeleteImage(lImage);
        ilPopAttrib();
        return bOk;
    }

    bool WriteBottomUpTga(const std::string& asPath, int alWidth, int alHeight,
                          const std::string& aRgb)
    {
        if (alWidth <= 0 || alHeight <= 0 || aRgb.size() != size_t(alWidth * alHeight * 3))
            return false;

        std::string s;
        s.push_back(0); // no id
        s.push_back(0); // no colour map
        s.push_back(2); // uncompressed true colour
        // Empty colour map description. With the three bytes before it and the ten after it, the
        // header comes to 18 bytes.
        s.append(5, '\0');
        Put16(s, 0);
        Put16(s, 0);
        Put16(s, uint32_t(alWidth));
        Put16(s, uint32_t(alHeight));
        s.push_back(24);
        s.push_back(0); // origin bottom left
        for (int y = alHeight - 1; y >= 0; --y)
        {
            for (int x = 0; x < alWidth; ++x)
            {
                // Rows are read from the last to the first and pixels are turned from RGB to BGR.
                // For a 4x4 picture the first pixel written comes from y = 3, x = 0, at offset 36.
                const char* p = &aRgb[size_t((y * alWidth + x) * 3)];
                s.push_back(p[2]);
                s.push_back(p[1]);
                s.push_back(p[0]);
            }
        }
        return WriteFile(asPath, s);
    }

    bool WritePalettedTga(const std::string& asPath, int alWidth, int alHeight,
                          const std::string& aPaletteRgb, const std::string& aIndices)
    {
        // The limit of 256 follows from the 8-bit indices. Index values are written as given, so
        // each should be below lEntries to name a colour.
        size_t lEntries = aPaletteRgb.size() / 3;
        if (alWidth <= 0 || alHeight <= 0 || lEntries == 0 || lEntries > 256 ||
            aIndices.size() != size_t(alWidth * alHeight))
        {
            return false;
        }

        std::string s;
        s.push_back(0);
        s.push_back(1); // colour map present
        s.push_back(1); // uncompressed colour-mapped
        Put16(s, 0);
        Put16(s, uint32_t(lEntries));
        s.push_back(24);
        Put16(s, 0);
        Put16(s, 0);
        Put16(s, uint32_t(alWidth));
        Put16(s, uint32_t(alHeight));
        s.push_back(8);
        s.push_back(0x20); // origin top left
        // The palette is stored as BGR like true-colour pixels and must come before the indices.
        for (size_t i = 0; i < lEntries; ++i)
        {
            s.push_back(aPaletteRgb[i * 3 + 2]);
            s.push_back(aPaletteRgb[i * 3 + 1]);
            s.push_back(aPaletteRgb[i * 3 + 0]);
        }
        s += aIndices;
        return WriteFile(asPath, s);
    }

    bool WriteMultiPageTiff(const std::string& asPath, int alWidth, int alHeight,
                            const std::vector<std::string>& aPagesRgb)
    {
        const uint32_t lPageBytes = uint32_t(alWidth * alHeight * 3);
        if (alWidth <= 0 || alHeight <= 0 || aPagesRgb.empty())
            return false;

        const uint16_t kShort = 3, kLong = 4;
        std::string s = "II";
        Put16(s, 42);
        // Remembers where the offset of the next directory belongs. It starts at the header field,
        // byte 4, and then moves to the end of each directory, which chains the pages; the last
        // one keeps its 0 and ends the chain.
        size_t lNextIfdField = s.size();
        Put32(s, 0);

        for (const std::string& sPage : aPagesRgb)
        {
            if (sPage.size() != lPageBytes)
                return false;
            uint32_t lStrip = uint32_t(s.size());
            s += sPage;
            // TIFF wants these offsets on even bytes. A 3x3 page has 27 bytes and ends at 35 after
            // the 8-byte header, so one byte of padding moves the next data to 36.
            if (s.size() % 2)
                s.push_back(0);
            uint32_t lBits = uint32_t(s.size());
            Put16(s, 8);
            Put16(s, 8);
            Put16(s, 8);

            // For a first page of 4x4 the strip spans bytes 8 to 55, the bit depths 56 to 61, and
            // the directory starts at 62, which is the number patched in here.
            Set32(s, lNextIfdField, uint32_t(s.size()));
            struct tEntry
            {
                uint16_t tag, type;
                uint32_t count, value;
            };
            // Entries must stay in ascending tag order, as TIFF requires. Three bit depths take
            // six bytes and do not fit the four-byte value field, so that entry holds their offset
            // instead.
            const tEntry vEntries[] = {
                {256, kLong, 1, uint32_t(alWidth)},  // width
                {257, kLong, 1, uint32_t(alHeight)}, // height
                {258, kShort, 3, lBits},             // bits per sample
                {259, kShort, 1, 1},                 // no compression
                {262, kShort, 1, 2},                 // RGB
                {273, kLong, 1, lStrip},             // strip offset
                {277, kShort, 1, 3},                 // samples per pixel
                {278, kLong, 1, uint32_t(alHeight)}, // rows per strip
                {279, kLong, 1, lPageBytes},         // strip bytes
                {284, kShort, 1, 1},                 // interleaved
            };
            Put16(s, sizeof(vEntries) / sizeof(vEntries[0]));
            for (const tEntry& e : vEntries)
            {
                Put16(s, e.tag);
                Put16(s, e.type);
                Put32(s, e.count);
                Put32(s, e.value); // a single SHORT sits in the low bytes
            }
            lNextIfdField = s.size();
            Put32(s, 0);
        }
        return WriteFile(asPath, s);
    }
} // namespace vyrtest
