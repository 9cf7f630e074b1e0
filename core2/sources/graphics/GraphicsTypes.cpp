/*
 * Answers questions about pixel formats and vertex buffer elements, mostly from constant tables
 * indexed by the enum values. Table lookups check the range first, so a number outside the enum
 * gives a neutral answer: 0 for channels, bytes or flags, and -1 for a texture unit. The
 * compressed, depth and floating point tests instead compare against the first and last enumerator
 * of a block, so they depend on the enum order just as the tables do.
 */
#include "graphics/GraphicsTypes.h"

namespace vyr
{
    namespace
    {
        // mlBytes is the size of a whole pixel, not of one channel: RGB16 has 3 channels and 6
        // bytes, so 2 bytes per channel.
        struct tPixelFormatInfo
        {
            int mlChannels;
            int mlBytes;
        };

        // Indexed by ePixelFormat. Compressed formats claim 1 byte, which is not a real size.
        const tPixelFormatInfo gvPixelFormatInfo[ePixelFormat_LastEnum] = {
            {0, 0},  // Unknown
            {1, 1},  // Alpha
            {1, 1},  // Luminance
            {2, 2},  // LuminanceAlpha
            {3, 3},  // RGB
            {4, 4},  // RGBA
            {3, 3},  // BGR
            {4, 4},  // BGRA
            {4, 1},  // DXT1
            {4, 1},  // DXT2
            {4, 1},  // DXT3
            {4, 1},  // DXT4
            {4, 1},  // DXT5
            {1, 2},  // Depth16
            {1, 3},  // Depth24
            {1, 4},  // Depth32
            {1, 2},  // Alpha16
            {1, 2},  // Luminance16
            {2, 4},  // LuminanceAlpha16
            {3, 6},  // RGB16
            {4, 8},  // RGBA16
            {1, 4},  // Alpha32
            {1, 4},  // Luminance32
            {2, 8},  // LuminanceAlpha32
            {3, 12}, // RGB32
            {4, 16}, // RGBA32
        };

        // Enumerations may carry any number read from a file; index tables only when in range.
        bool PixelFormatInRange(ePixelFormat aFormat)
        {
            int lFormat = static_cast<int>(aFormat);
            return lFormat >= 0 && lFormat < ePixelFormat_LastEnum;
        }

        // Indexed by eVertexBufferElement.
        const tFlag gvVertexElementFlag[eVertexBufferElement_LastEnum] = {
            eVertexElementFlag_Normal,   eVertexElementFlag_Position, eVertexElementFlag_Color0,
            eVertexElementFlag_Color1,   eVertexElementFlag_Texture1, eVertexElementFlag_Texture0,
            eVertexElementFlag_Texture1, eVertexElementFlag_Texture2, eVertexElementFlag_Texture3,
            eVertexElementFlag_Texture4, eVertexElementFlag_User0,    eVertexElementFlag_User1,
            eVertexElementFlag_User2,    eVertexElementFlag_User3,
        };

        // Same index order as the flag table above; -1 means the element has no texture unit.
        // Entries 4 and 6 both give unit 1, just as they share the Texture1 flag.
        const int gvVertexElementTextureUnit[eVertexBufferElement_LastEnum] = {
            -1, -1, -1, -1, 1, 0, 1, 2, 3, 4, -1, -1, -1, -1,
        };

        bool VertexElementInRange(eVertexBufferElement aElement)
        {
            int lElement = static_cast<int>(aElement);
            return lElement >= 0 && lElement < eVertexBufferElement_LastEnum;
        }
    } // namespace

    tFlag GetVertexElementFlagFromEnum(eVertexBufferElement aElement)
    {
        // Zero has no bit set, so combining it into a mask of element flags changes nothing.
        if (!VertexElementInRange(aElement))
            return 0;
        return gvVertexElementFlag[aElement];
    }

    // Size of one component, not of a whole element: three floats per vertex take 3 * 4 = 12
    // bytes. An unknown format gives 0, so check before dividing by the result.
    int GetVertexFormatByteSize(eVertexBufferElementFormat aFormat)
    {
        switch (aFormat)
        {
        case eVertexBufferElementFormat_Float:
            return 4;
        case eVertexBufferElementFormat_Int:
            return 4;
        case eVertexBufferElementFormat_Byte:
            return 1;
        default:
            return 0;
        }
    }

    int GetVertexElementTextureUnit(eVertexBufferElement aElement)
    {
        if (!VertexElementInRange(aElement))
            return -1;
        return gvVertexElementTextureUnit[aElement];
    }

    int GetChannelsInPixelFormat(ePixelFormat aFormat)
    {
        if (!PixelFormatInRange(aFormat))
            return 0;
        return gvPixelFormatInfo[aFormat].mlChannels;
    }

    // For DXT formats this returns the table's placeholder, so width * height * bytes is no
    // storage size: a 64x64 DXT1 image takes 2048 bytes, while that product gives 4096.
    int GetBytesPerPixel(ePixelFormat aFormat)
    {
        if (!PixelFormatInRange(aFormat))
            return 0;
        return gvPixelFormatInfo[aFormat].mlBytes;
    }

    // Holds as long as the DXT enumerators stay contiguous; a format inserted between them would
    // count as compressed too.
    bool PixelFormatIsCompressed(ePixelFormat aFormat)
    {
        return aFormat >= ePixelFormat_DXT1 && aFormat <= ePixelFormat_DXT5;
    }

    bool PixelFormatIsDepth(ePixelFormat aFormat)
    {
        return aFormat >= ePixelFormat_Depth16 && aFormat <= ePixelFormat_Depth32;
    }

    // Covers both the 16 and the 32 bit per channel groups. Depth32 sits just before Alpha16, so
    // depth formats give false.
    bool PixelFormatIsFloatingPoint(ePixelFormat aFormat)
    {
        return aFormat >= ePixelFormat_Alpha16 && aFormat <= ePixelFormat_RGBA32;
    }
} // namespace vyr
