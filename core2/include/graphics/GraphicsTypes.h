#pragma once
// Enumerations, bit sets and small records shared by the graphics device and everything above it.
// Their numbers are stored in files and passed between modules, so every value is fixed.
#include <vector>

#include "graphics/Color.h"
#include "math/MathTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class iTexture;
    class iDepthStencilBuffer;

    //------------------------------------------------------------------
    // Pixel formats

    enum ePixelFormat
    {
        ePixelFormat_Unknown = 0,
        ePixelFormat_Alpha = 1,
        ePixelFormat_Luminance = 2,
        ePixelFormat_LuminanceAlpha = 3,
        ePixelFormat_RGB = 4,
        ePixelFormat_RGBA = 5,
        ePixelFormat_BGR = 6,
        ePixelFormat_BGRA = 7,
        ePixelFormat_DXT1 = 8,
        ePixelFormat_DXT2 = 9,
        ePixelFormat_DXT3 = 10,
        ePixelFormat_DXT4 = 11,
        ePixelFormat_DXT5 = 12,
        ePixelFormat_Depth16 = 13,
        ePixelFormat_Depth24 = 14,
        ePixelFormat_Depth32 = 15,
        ePixelFormat_Alpha16 = 16,
        ePixelFormat_Luminance16 = 17,
        ePixelFormat_LuminanceAlpha16 = 18,
        ePixelFormat_RGB16 = 19,
        ePixelFormat_RGBA16 = 20,
        ePixelFormat_Alpha32 = 21,
        ePixelFormat_Luminance32 = 22,
        ePixelFormat_LuminanceAlpha32 = 23,
        ePixelFormat_RGB32 = 24,
        ePixelFormat_RGBA32 = 25,
        ePixelFormat_LastEnum = 26
    };

    //------------------------------------------------------------------
    // Vertex buffers

    enum eVertexBufferElement
    {
        eVertexBufferElement_Normal = 0,
        eVertexBufferElement_Position = 1,
        eVertexBufferElement_Color0 = 2,
        eVertexBufferElement_Color1 = 3,
        // Travels as texture coordinate set 1 and shares Texture1's flag bit.
        eVertexBufferElement_Texture1Tangent = 4,
        eVertexBufferElement_Texture0 = 5,
        eVertexBufferElement_Texture1 = 6,
        eVertexBufferElement_Texture2 = 7,
        eVertexBufferElement_Texture3 = 8,
        eVertexBufferElement_Texture4 = 9,
        eVertexBufferElement_User0 = 10,
        eVertexBufferElement_User1 = 11,
        eVertexBufferElement_User2 = 12,
        eVertexBufferElement_User3 = 13,
        eVertexBufferElement_LastEnum = 14
    };

    enum eVertexElementFlag
    {
        eVertexElementFlag_Normal = 0x00000001,
        eVertexElementFlag_Position = 0x00000002,
        eVertexElementFlag_Color0 = 0x00000004,
        eVertexElementFlag_Color1 = 0x00000008,
        eVertexElementFlag_Texture0 = 0x00000010,
        eVertexElementFlag_Texture1 = 0x00000020,
        eVertexElementFlag_Texture2 = 0x00000040,
        eVertexElementFlag_Texture3 = 0x00000080,
        eVertexElementFlag_Texture4 = 0x00000100,
        eVertexElementFlag_User0 = 0x00000200,
        eVertexElementFlag_User1 = 0x00000400,
        eVertexElementFlag_User2 = 0x00000800,
        eVertexElementFlag_User3 = 0x00001000
    };

    // Element flags with every bit set: all elements.
    constexpr tFlag kVertexElementFlag_All = ~tFlag(0);

    enum eVertexBufferElementFormat
    {
        eVertexBufferElementFormat_Float = 0,
        eVertexBufferElementFormat_Int = 1,
        eVertexBufferElementFormat_Byte = 2,
        eVertexBufferElementFormat_LastEnum = 3
    };

    enum eVertexBufferDrawType
    {
        eVertexBufferDrawType_Tri = 0,
        eVertexBufferDrawType_TriStrip = 1,
        eVertexBufferDrawType_TriFan = 2,
        eVertexBufferDrawType_Quad = 3,
        eVertexBufferDrawType_QuadStrip = 4,
        eVertexBufferDrawType_Lines = 5,
        eVertexBufferDrawType_LineLoop = 6,
        eVertexBufferDrawType_LineStrip = 7,
        // Given to a buffer's draw call: use the buffer's own draw type.
        eVertexBufferDrawType_LastEnum = 8
    };

    enum eVertexBufferType
    {
        eVertexBufferType_Software = 0,
        eVertexBufferType_Hardware = 1,
        eVertexBufferType_LastEnum = 2
    };

    enum eVertexBufferUsageType
    {
        eVertexBufferUsageType_Static = 0,
        eVertexBufferUsageType_Dynamic = 1,
        eVertexBufferUsageType_Stream = 2,
        eVertexBufferUsageType_LastEnum = 3
    };

    enum eVertexCompileFlag
    {
        eVertexCompileFlag_CreateTangents = 0x00000001
    };

    //------------------------------------------------------------------
    // Textures

    enum eTextureType
    {
        eTextureType_1D = 0,
        eTextureType_2D = 1,
        eTextureType_Rect = 2,
        eTextureType_CubeMap = 3,
        eTextureType_3D = 4,
        eTextureType_LastEnum = 5
    };

    enum eTextureUsage
    {
        eTextureUsage_Normal = 0,
        eTextureUsage_RenderTarget = 1,
        eTextureUsage_LastEnum = 2
    };

    enum eTextureWrap
    {
        eTextureWrap_Repeat = 0,
        eTextureWrap_Clamp = 1,
        eTextureWrap_ClampToEdge = 2,
        eTextureWrap_ClampToBorder = 3,
        eTextureWrap_LastEnum = 4
    };

    enum eTextureFilter
    {
        eTextureFilter_Nearest = 0,
        eTextureFilter_Bilinear = 1,
        eTextureFilter_Trilinear = 2,
        eTextureFilter_LastEnum = 3
    };

    enum eTextureCompareMode
    {
        eTextureCompareMode_None = 0,
        eTextureCompareMode_RToTexture = 1,
        eTextureCompareMode_LastEnum = 2
    };

    enum eTextureCompareFunc
    {
        eTextureCompareFunc_LessOrEqual = 0,
        eTextureCompareFunc_GreaterOrEqual = 1,
        eTextureCompareFunc_LastEnum = 2
    };

    //------------------------------------------------------------------
    // Fixed-function texture environment

    enum eTextureParam
    {
        eTextureParam_ColorFunc = 0,
        eTextureParam_AlphaFunc = 1,
        eTextureParam_ColorSource0 = 2,
        eTextureParam_ColorSource1 = 3,
        eTextureParam_ColorSource2 = 4,
        eTextureParam_AlphaSource0 = 5,
        eTextureParam_AlphaSource1 = 6,
        eTextureParam_AlphaSource2 = 7,
        eTextureParam_ColorOp0 = 8,
        eTextureParam_ColorOp1 = 9,
        eTextureParam_ColorOp2 = 10,
        eTextureParam_AlphaOp0 = 11,
        eTextureParam_AlphaOp1 = 12,
        eTextureParam_AlphaOp2 = 13,
        eTextureParam_ColorScale = 14,
        eTextureParam_AlphaScale = 15,
        eTextureParam_LastEnum = 16
    };

    enum eTextureFunc
    {
        eTextureFunc_Modulate = 0,
        eTextureFunc_Replace = 1,
        eTextureFunc_Add = 2,
        eTextureFunc_Subtract = 3,
        eTextureFunc_AddSigned = 4,
        eTextureFunc_Interpolate = 5,
        eTextureFunc_Dot3RGB = 6,
        eTextureFunc_Dot3RGBA = 7,
        eTextureFunc_LastEnum = 8
    };

    enum eTextureSource
    {
        eTextureSource_Texture = 0,
        eTextureSource_Constant = 1,
        eTextureSource_Primary = 2,
        eTextureSource_Previous = 3,
        eTextureSource_LastEnum = 4
    };

    enum eTextureOp
    {
        eTextureOp_Color = 0,
        eTextureOp_OneMinusColor = 1,
        eTextureOp_Alpha = 2,
        eTextureOp_OneMinusAlpha = 3,
        eTextureOp_LastEnum = 4
    };

    //------------------------------------------------------------------
    // Render state

    enum eBlendFunc
    {
        eBlendFunc_Zero = 0,
        eBlendFunc_One = 1,
        eBlendFunc_SrcColor = 2,
        eBlendFunc_OneMinusSrcColor = 3,
        eBlendFunc_DestColor = 4,
        eBlendFunc_OneMinusDestColor = 5,
        eBlendFunc_SrcAlpha = 6,
        eBlendFunc_OneMinusSrcAlpha = 7,
        eBlendFunc_DestAlpha = 8,
        eBlendFunc_OneMinusDestAlpha = 9,
        eBlendFunc_SrcAlphaSaturate = 10,
        eBlendFunc_LastEnum = 11
    };

    // The depth, alpha and stencil comparisons share one order.
    enum eDepthTestFunc
    {
        eDepthTestFunc_Never = 0,
        eDepthTestFunc_Less = 1,
        eDepthTestFunc_LessOrEqual = 2,
        eDepthTestFunc_Greater = 3,
        eDepthTestFunc_GreaterOrEqual = 4,
        eDepthTestFunc_Equal = 5,
        eDepthTestFunc_NotEqual = 6,
        eDepthTestFunc_Always = 7,
        eDepthTestFunc_LastEnum = 8
    };

    enum eAlphaTestFunc
    {
        eAlphaTestFunc_Never = 0,
        eAlphaTestFunc_Less = 1,
        eAlphaTestFunc_LessOrEqual = 2,
        eAlphaTestFunc_Greater = 3,
        eAlphaTestFunc_GreaterOrEqual = 4,
        eAlphaTestFunc_Equal = 5,
        eAlphaTestFunc_NotEqual = 6,
        eAlphaTestFunc_Always = 7,
        eAlphaTestFunc_LastEnum = 8
    };

    enum eStencilFunc
    {
        eStencilFunc_Never = 0,
        eStencilFunc_Less = 1,
        eStencilFunc_LessOrEqual = 2,
        eStencilFunc_Greater = 3,
        eStencilFunc_GreaterOrEqual = 4,
        eStencilFunc_Equal = 5,
        eStencilFunc_NotEqual = 6,
        eStencilFunc_Always = 7,
        eStencilFunc_LastEnum = 8
    };

    enum eStencilOp
    {
        eStencilOp_Keep = 0,
        eStencilOp_Zero = 1,
        eStencilOp_Replace = 2,
        eStencilOp_Increment = 3,
        eStencilOp_Decrement = 4,
        eStencilOp_Invert = 5,
        eStencilOp_IncrementWrap = 6,
        eStencilOp_DecrementWrap = 7,
        eStencilOp_LastEnum = 8
    };

    // Names the winding of the faces that get culled; back faces are always the culled ones.
    enum eCullMode
    {
        eCullMode_Clockwise = 0,
        eCullMode_CounterClockwise = 1,
        eCullMode_LastEnum = 2
    };

    enum eMatrix
    {
        eMatrix_ModelView = 0,
        eMatrix_Projection = 1,
        eMatrix_Texture = 2,
        eMatrix_LastEnum = 3
    };

    enum eClearFrameBufferFlag
    {
        eClearFrameBufferFlag_Color = 0x00000001,
        eClearFrameBufferFlag_Depth = 0x00000002,
        eClearFrameBufferFlag_Stencil = 0x00000004
    };

    // Which client arrays a batch flush enables.
    enum eVtxBatchFlag
    {
        eVtxBatchFlag_Normal = 0x00000001,
        eVtxBatchFlag_Position = 0x00000002,
        eVtxBatchFlag_Color0 = 0x00000004,
        eVtxBatchFlag_Texture0 = 0x00000008,
        eVtxBatchFlag_Texture1 = 0x00000010,
        eVtxBatchFlag_Texture2 = 0x00000020
    };

    //------------------------------------------------------------------
    // Shaders and device

    enum eGpuShaderType
    {
        eGpuShaderType_Vertex = 0,
        eGpuShaderType_Fragment = 1,
        eGpuShaderType_LastEnum = 2
    };

    enum eGpuProgramFormat
    {
        eGpuProgramFormat_GLSL = 1,
        eGpuProgramFormat_LastEnum = 2
    };

    enum eRenderer
    {
        eRenderer_Deferred = 0,
        eRenderer_WireFrame = 1,
        eRenderer_Simple = 2,
        eRenderer_LastEnum = 3
    };

    enum eGraphicCaps
    {
        eGraphicCaps_Capability0 = 0,
        eGraphicCaps_VertexBufferObject = 1,
        eGraphicCaps_TwoSideStencil = 2,
        eGraphicCaps_MaxTextureImageUnits = 3,
        eGraphicCaps_MaxTextureCoordUnits = 4,
        eGraphicCaps_MaxUserClipPlanes = 5,
        eGraphicCaps_AnisotropicFiltering = 6,
        eGraphicCaps_MaxAnisotropicFiltering = 7,
        eGraphicCaps_Multisampling = 8,
        eGraphicCaps_TextureCompression = 9,
        eGraphicCaps_TextureCompression_S3TC = 10,
        eGraphicCaps_AutoGenerateMipMaps = 11,
        eGraphicCaps_RenderToTexture = 12,
        eGraphicCaps_MaxDrawBuffers = 13,
        eGraphicCaps_PackedDepthStencil = 14,
        eGraphicCaps_TextureFloat = 15,
        eGraphicCaps_Capability16 = 16,
        eGraphicCaps_ShaderModel_2 = 17,
        eGraphicCaps_ShaderModel_3 = 18,
        eGraphicCaps_ShaderModel_4 = 19,
        eGraphicCaps_OGL_ATIFragmentShader = 20,
        eGraphicCaps_MaxColorRenderTargets = 21,
        eGraphicCaps_LastEnum = 22
    };

    //------------------------------------------------------------------
    // Frame buffer attachments

    enum eFrameBufferAttachment
    {
        eFrameBufferAttachment_RenderBuffer = 0,
        eFrameBufferAttachment_Texture = 1,
        eFrameBufferAttachment_LastEnum = 2
    };

    // Base of everything that can be attached to a frame buffer (textures, depth-stencil buffers).
    class iFrameBufferAttachment
    {
    public:
        virtual ~iFrameBufferAttachment() {}

        virtual eFrameBufferAttachment GetFrameBufferAttachmentType() = 0;

        // The object as a texture when it says it is one, else null. In a texture the attachment
        // is a second base, so the pointer must be adjusted; dynamic_cast does that and also
        // refuses an object whose answer does not match what it is. Templates only so that the
        // target types need to be complete where these are called, not here.
        template <class tTexture = iTexture> tTexture* ToTexture()
        {
            if (GetFrameBufferAttachmentType() != eFrameBufferAttachment_Texture)
                return nullptr;
            return dynamic_cast<tTexture*>(this);
        }

        // The object as a depth-stencil buffer when it says it is one, else null.
        template <class tDepthStencilBuffer = iDepthStencilBuffer>
        tDepthStencilBuffer* ToDepthStencilBuffer()
        {
            if (GetFrameBufferAttachmentType() != eFrameBufferAttachment_RenderBuffer)
                return nullptr;
            return dynamic_cast<tDepthStencilBuffer*>(this);
        }
    };

    //------------------------------------------------------------------
    // Records

    // One vertex for immediate drawing and mesh building.
    class cVertex
    {
    public:
        cVertex() {}
        cVertex(const cVector3f& avPos, const cVector3f& avTex, const cColor& aCol)
            : pos(avPos), tex(avTex), col(aCol)
        {
        }
        cVertex(const cVector3f& avPos, const cColor& aCol) : pos(avPos), col(aCol) {}

        cVector3f pos;
        // The third component is used by 3D and cube textures.
        cVector3f tex;
        // Copied with the vertex; the device's drawing calls neither read nor write it.
        cVector3f tan;
        cVector3f norm;
        cColor col;
    };

    typedef std::vector<cVertex> tVertexVec;
    typedef tVertexVec::iterator tVertexVecIt;

    // A screen mode.
    class cVideoMode
    {
    public:
        cVideoMode() : mvScreenSize(0, 0), mlBitsPerPixel(0), mlRefreshRate(0) {}
        cVideoMode(const cVector2l& avScreenSize, int alBitsPerPixel, int alRefreshRate)
            : mvScreenSize(avScreenSize), mlBitsPerPixel(alBitsPerPixel),
              mlRefreshRate(alRefreshRate)
        {
        }

        cVector2l mvScreenSize;
        int mlBitsPerPixel;
        int mlRefreshRate;
    };

    typedef std::vector<cVideoMode> tVideoModeVec;
    typedef tVideoModeVec::iterator tVideoModeVecIt;

    //------------------------------------------------------------------
    // Questions about the enumerations. Values out of range answer 0, -1 or false as noted.

    // The element's flag bit; 0 for values out of range.
    tFlag GetVertexElementFlagFromEnum(eVertexBufferElement aElement);
    // Bytes per value: 4, 4, 1; 0 for values out of range.
    int GetVertexFormatByteSize(eVertexBufferElementFormat aFormat);
    // The texture unit of a texture-coordinate element, -1 for every other element.
    int GetVertexElementTextureUnit(eVertexBufferElement aElement);

    int GetChannelsInPixelFormat(ePixelFormat aFormat);
    // For compressed formats this is 1 and not a real size.
    int GetBytesPerPixel(ePixelFormat aFormat);
    bool PixelFormatIsCompressed(ePixelFormat aFormat);
    bool PixelFormatIsDepth(ePixelFormat aFormat);
    bool PixelFormatIsFloatingPoint(ePixelFormat aFormat);
} // namespace vyr
