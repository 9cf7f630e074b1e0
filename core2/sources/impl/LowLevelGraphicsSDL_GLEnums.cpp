// The engine's graphics enumerations in GL terms. The device, textures and frame buffers all
// map through these, so every table lives in one place.
#include "impl/LowLevelGraphicsSDL.h"

namespace vyr
{
    namespace
    {
        // The entry at the value's index, or the fallback for values outside the table.
        template <size_t N> GLenum Lookup(const GLenum (&avTable)[N], int alValue, GLenum aDefault)
        {
            // The array length N is deduced from the table, so the bound follows when a table
            // grows. With eight entries, 7 is the last valid value and 8 gives the fallback.
            if (alValue < 0 || alValue >= static_cast<int>(N))
                return aDefault;
            return avTable[alValue];
        }

        // Shared by the depth, alpha and stencil tests, so their three enumerations must all keep
        // this order. It is not GL's numeric order, where GL_EQUAL comes before GL_LEQUAL, so the
        // table cannot be replaced by adding an index to GL_NEVER.
        const GLenum kComparisonTable[] = {GL_NEVER,  GL_LESS,  GL_LEQUAL,   GL_GREATER,
                                           GL_GEQUAL, GL_EQUAL, GL_NOTEQUAL, GL_ALWAYS};
    } // namespace

    // Unknown modes become GL_REPEAT, which is also GL's initial wrap mode for ordinary textures,
    // so the result is a usable wrap mode for those.
    GLenum GetGLWrapEnum(eTextureWrap aMode)
    {
        static const GLenum vTable[] = {GL_REPEAT, GL_CLAMP, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_BORDER};
        return Lookup(vTable, aMode, GL_REPEAT);
    }

    // Gives the layout of pixels in client memory, as used for transfers such as the glReadPixels
    // call in CopyFrameBufferToBitmap. The result is 0 where no plain layout exists, and callers
    // must not pass that on as a format.
    GLenum PixelFormatToGLFormat(ePixelFormat aFormat)
    {
        // Entries are positional. Formats that differ only in component size share a GL name here,
        // because the size is given to GL separately as the data type; that is why the alpha to
        // RGBA run appears three times.
        static const GLenum vTable[] = {0,
                                        GL_ALPHA,
                                        GL_LUMINANCE,
                                        GL_LUMINANCE_ALPHA,
                                        GL_RGB,
                                        GL_RGBA,
                                        GL_BGR,
                                        GL_BGRA,
                                        0,
                                        0,
                                        0,
                                        0,
                                        0,
                                        GL_DEPTH_COMPONENT,
                                        GL_DEPTH_COMPONENT,
                                        GL_DEPTH_COMPONENT,
                                        GL_ALPHA,
                                        GL_LUMINANCE,
                                        GL_LUMINANCE_ALPHA,
                                        GL_RGB,
                                        GL_RGBA,
                                        GL_ALPHA,
                                        GL_LUMINANCE,
                                        GL_LUMINANCE_ALPHA,
                                        GL_RGB,
                                        GL_RGBA};
        // Catches a format added without an entry. It checks the count only, so reordering the
        // enumeration would still compile and map wrongly.
        static_assert(sizeof(vTable) / sizeof(vTable[0]) == ePixelFormat_LastEnum,
                      "one entry per pixel format");
        return Lookup(vTable, aFormat, 0);
    }

    // Gives the storage format inside GL, the counterpart of PixelFormatToGLFormat. Depth and
    // floating-point formats carry their bit size here, since storage has no separate data type.
    GLenum PixelFormatToGLInternalFormat(ePixelFormat aFormat)
    {
        // The BGR and BGRA positions map to GL_RGB and GL_RGBA, because component order matters
        // only for client memory. For example, index 6 is GL_BGR in the transfer table and GL_RGB
        // in this one.
        static const GLenum vTable[] = {0,
                                        GL_ALPHA,
                                        GL_LUMINANCE,
                                        GL_LUMINANCE_ALPHA,
                                        GL_RGB,
                                        GL_RGBA,
                                        GL_RGB,
                                        GL_RGBA,
                                        0,
                                        0,
                                        0,
                                        0,
                                        0,
                                        GL_DEPTH_COMPONENT16,
                                        GL_DEPTH_COMPONENT24,
                                        GL_DEPTH_COMPONENT32,
                                        GL_ALPHA16F_ARB,
                                        GL_LUMINANCE16F_ARB,
                                        GL_LUMINANCE_ALPHA16F_ARB,
                                        GL_RGB16F_ARB,
                                        GL_RGBA16F_ARB,
                                        GL_ALPHA32F_ARB,
                                        GL_LUMINANCE32F_ARB,
                                        GL_LUMINANCE_ALPHA32F_ARB,
                                        GL_RGB32F_ARB,
                                        GL_RGBA32F_ARB};
        static_assert(sizeof(vTable) / sizeof(vTable[0]) == ePixelFormat_LastEnum,
                      "one entry per pixel format");
        return Lookup(vTable, aFormat, 0);
    }

    // Covers the block-compressed formats. A result of 0 means the format is not one of the three
    // DXT kinds, so it can double as a test for compression.
    GLenum GetGLCompressionFormatFromPixelFormat(ePixelFormat aFormat)
    {
        switch (aFormat)
        {
        case ePixelFormat_DXT1:
            // The RGBA variant of DXT1 keeps its one-bit alpha; the RGB variant would make such
            // texels opaque.
            return GL_COMPRESSED_RGBA_S3TC_DXT1_EXT;
        case ePixelFormat_DXT3:
            return GL_COMPRESSED_RGBA_S3TC_DXT3_EXT;
        case ePixelFormat_DXT5:
            return GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
        default:
            return 0;
        }
    }

    // An unknown type gives 0, the same value that SetTexture records for a unit with no texture.
    GLenum TextureTypeToGLTarget(eTextureType aType)
    {
        static const GLenum vTable[] = {GL_TEXTURE_1D, GL_TEXTURE_2D, GL_TEXTURE_RECTANGLE_ARB,
                                        GL_TEXTURE_CUBE_MAP, GL_TEXTURE_3D};
        return Lookup(vTable, aType, 0);
    }

    // Forwards to TextureTypeToGLTarget so that the two names cannot drift apart.
    GLenum GetGLTextureTargetEnum(eTextureType aType)
    {
        return TextureTypeToGLTarget(aType);
    }

    // GL_ZERO is numerically 0, so an unknown factor turns that side of the blend off instead of
    // raising a GL error.
    GLenum GetGLBlendEnum(eBlendFunc aType)
    {
        static const GLenum vTable[] = {GL_ZERO,
                                        GL_ONE,
                                        GL_SRC_COLOR,
                                        GL_ONE_MINUS_SRC_COLOR,
                                        GL_DST_COLOR,
                                        GL_ONE_MINUS_DST_COLOR,
                                        GL_SRC_ALPHA,
                                        GL_ONE_MINUS_SRC_ALPHA,
                                        GL_DST_ALPHA,
                                        GL_ONE_MINUS_DST_ALPHA,
                                        GL_SRC_ALPHA_SATURATE};
        return Lookup(vTable, aType, GL_ZERO);
    }

    // Names the texture environment settings of the combiners: the combine functions, then three
    // sources and three operands each for colour and alpha, then the two output scales. The values
    // that go with them come from the function, source and operand tables below.
    GLenum GetGLTextureParamEnum(eTextureParam aType)
    {
        static const GLenum vTable[] = {
            GL_COMBINE_RGB,    GL_COMBINE_ALPHA,  GL_SOURCE0_RGB,   GL_SOURCE1_RGB,
            GL_SOURCE2_RGB,    GL_SOURCE0_ALPHA,  GL_SOURCE1_ALPHA, GL_SOURCE2_ALPHA,
            GL_OPERAND0_RGB,   GL_OPERAND1_RGB,   GL_OPERAND2_RGB,  GL_OPERAND0_ALPHA,
            GL_OPERAND1_ALPHA, GL_OPERAND2_ALPHA, GL_RGB_SCALE,     GL_ALPHA_SCALE};
        return Lookup(vTable, aType, 0);
    }

    // Selects which part of a source a combiner reads: its colour or its alpha, straight or as one
    // minus the value.
    GLenum GetGLTextureOpEnum(eTextureOp aType)
    {
        static const GLenum vTable[] = {GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR, GL_SRC_ALPHA,
                                        GL_ONE_MINUS_SRC_ALPHA};
        return Lookup(vTable, aType, 0);
    }

    // GL_TEXTURE is the texture of the unit being set up, while GL_PREVIOUS is the result of the
    // unit before it. On unit 0, GL_PREVIOUS means the primary colour.
    GLenum GetGLTextureSourceEnum(eTextureSource aType)
    {
        static const GLenum vTable[] = {GL_TEXTURE, GL_CONSTANT, GL_PRIMARY_COLOR, GL_PREVIOUS};
        return Lookup(vTable, aType, 0);
    }

    // Entry 0 equals GL_NONE, which turns depth comparison off. The fallback has the same value,
    // so an unknown mode also means no comparison.
    GLenum GetGLTextureCompareMode(eTextureCompareMode aMode)
    {
        static const GLenum vTable[] = {0, GL_COMPARE_R_TO_TEXTURE};
        return Lookup(vTable, aMode, 0);
    }

    // With GL_LEQUAL a lookup passes when the reference is not beyond the stored depth: 0.4
    // against a stored 0.5 passes and 0.6 fails. The fallback 0 is not a comparison function, so
    // callers need a valid value.
    GLenum GetGLTextureCompareFunc(eTextureCompareFunc aFunc)
    {
        static const GLenum vTable[] = {GL_LEQUAL, GL_GEQUAL};
        return Lookup(vTable, aFunc, 0);
    }

    // GL_ADD_SIGNED subtracts one half from the sum, so 0.75 and 0.5 give 0.75. GL_DOT3_RGBA
    // writes the dot product to alpha too, which GL_DOT3_RGB does not.
    GLenum GetGLTextureFuncEnum(eTextureFunc aType)
    {
        static const GLenum vTable[] = {GL_MODULATE,   GL_REPLACE,     GL_ADD,      GL_SUBTRACT,
                                        GL_ADD_SIGNED, GL_INTERPOLATE, GL_DOT3_RGB, GL_DOT3_RGBA};
        return Lookup(vTable, aType, 0);
    }

    // The fallback is 0, which is not a GL comparison; glDepthFunc would raise an error and keep
    // its old function.
    GLenum GetGLDepthTestFuncEnum(eDepthTestFunc aType)
    {
        return Lookup(kComparisonTable, aType, 0);
    }

    GLenum GetGLAlphaTestFuncEnum(eAlphaTestFunc aType)
    {
        return Lookup(kComparisonTable, aType, 0);
    }

    GLenum GetGLStencilFuncEnum(eStencilFunc aType)
    {
        return Lookup(kComparisonTable, aType, 0);
    }

    // GL_INCR and GL_DECR stop at the ends of the range while the wrap forms carry on: in an 8-bit
    // buffer 255 stays 255 under GL_INCR and becomes 0 under GL_INCR_WRAP. GL_ZERO is numerically
    // 0, so an unknown value acts as that operation.
    GLenum GetGLStencilOpEnum(eStencilOp aType)
    {
        static const GLenum vTable[] = {GL_KEEP, GL_ZERO,   GL_REPLACE,   GL_INCR,
                                        GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
        return Lookup(vTable, aType, 0);
    }
} // namespace vyr
