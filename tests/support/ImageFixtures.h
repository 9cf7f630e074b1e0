#pragma once
// Image files made by the tests themselves: DDS files with DXT blocks written byte by byte,
// picture files saved through DevIL's own writers, and a few hand-made layouts (a bottom-up
// TGA, a colour-mapped TGA, a multi-page TIFF) that DevIL's writers never produce.
#include <cstdint>
#include <string>
#include <vector>

namespace vyrtest
{
    enum class DxtKind
    {
        DXT1,
        DXT5
    };

    struct DdsLayout
    {
        int width = 16;
        int height = 16;
        DxtKind kind = DxtKind::DXT5;
        // 1 means the base level only.
        int mipLevels = 1;
        // Six faces in the order +x, -x, +y, -y, +z, -z.
        bool cube = false;

        int Faces() const { return cube ? 6 : 1; }
        int BlockBytes() const { return kind == DxtKind::DXT1 ? 8 : 16; }
        int LevelWidth(int alMip) const;
        int LevelHeight(int alMip) const;
        // Bytes of DXT data of one face at one mip level.
        int LevelBytes(int alMip) const;
    };

    // The data of every face and mip level, face-major: index face * mipLevels + mip.
    typedef std::vector<std::string> DxtBlocks;

    // Pseudo-random blocks (any bytes are valid DXT data), fixed by the seed.
    DxtBlocks MakePatternBlocks(const DdsLayout& aLayout, uint32_t alSeed);

    // A colour of the decoded image: 5-6-5 bits of colour and, for DXT5, 8 bits of alpha.
    struct Rgb565Alpha
    {
        int r5, g6, b5, alpha;
        // The 8-bit value a decoder gives for each channel.
        int R() const { return (r5 << 3) | (r5 >> 2); }
        int G() const { return (g6 << 2) | (g6 >> 4); }
        int B() const { return (b5 << 3) | (b5 >> 2); }
    };

    // Every block of face/mip k is one flat colour aColors[k] (face-major like DxtBlocks).
    DxtBlocks MakeSolidBlocks(const DdsLayout& aLayout, const std::vector<Rgb565Alpha>& aColors);

    // Header plus the blocks; false when the blocks do not match the layout or the file
    // cannot be written.
    bool WriteDxtDds(const std::string& asPath, const DdsLayout& aLayout, const DxtBlocks& aBlocks);

    // An uncompressed 32-bit DDS (one level); aRgba holds width * height RGBA pixels, top row
    // first.
    bool WriteRgbaDds(const std::string& asPath, int alWidth, int alHeight,
                      const std::string& aRgba);

    // Saves 8-bit pixels (top row first) through DevIL's writer for the file type picked by the
    // extension. aFormat is a DevIL format (IL_RGB, IL_RGBA, IL_LUMINANCE, ...), aType a DevIL
    // data type (IL_UNSIGNED_BYTE, IL_UNSIGNED_SHORT). Leaves DevIL's origin and overwrite
    // settings as they were.
    bool SaveWithDevil(const std::string& asPath, int alWidth, int alHeight, unsigned aFormat,
                       unsigned aType, int alChannels, const void* apPixels);

    // An uncompressed true-colour TGA stored bottom row first, as the format does by default.
    // aRgb holds width * height RGB pixels, top row first.
    bool WriteBottomUpTga(const std::string& asPath, int alWidth, int alHeight,
                          const std::string& aRgb);

    // A colour-mapped TGA (8-bit indices into an RGB palette), stored top row first.
    bool WritePalettedTga(const std::string& asPath, int alWidth, int alHeight,
                          const std::string& aPaletteRgb, const std::string& aIndices);

    // A baseline TIFF with one uncompressed RGB page per entry of aPagesRgb (each width *
    // height RGB pixels, top row first).
    bool WriteMultiPageTiff(const std::string& asPath, int alWidth, int alHeight,
                            const std::vector<std::string>& aPagesRgb);
} // namespace vyrtest
