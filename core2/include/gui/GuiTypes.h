/*
 * Gives the GUI its common vocabulary: enumerations that serve as indices, bits or type tags, and
 * the record and function pointer that carry a message out to registered code. A sender fills a
 * cGuiMessageData and hands it with an eGuiMessage to a widget's ProcessMessage; functions
 * registered through AddCallback are described by an object and function pair, kept in lists by
 * message. The object travels as a void pointer, and the trampoline macro writes the static
 * function that restores its type. The skin enumerations also size the arrays inside cGuiSkin, so
 * their order and their final entries matter beyond this header.
 */
#pragma once
// Values shared by the GUI module, its sets and widgets, and the code that hands it graphics.
#include <list>

#include "input/InputTypes.h"
#include "math/MathTypes.h"

namespace vyr
{
    // Named only through pointers here, so a declaration is enough; including Widget.h instead
    // would be circular, since that header includes this one.
    class iWidget;

    // The six blend materials of GUI drawing. As the material of a draw call, LastEnum means
    // "use the element's own material".
    enum eGuiMaterial
    {
        eGuiMaterial_Diffuse,
        eGuiMaterial_Alpha,
        eGuiMaterial_FontNormal,
        eGuiMaterial_Additive,
        eGuiMaterial_Modulative,
        eGuiMaterial_PremulAlpha,
        // Has the value 6, one past the last real material, so resolve it to the element's
        // material before using it as an index.
        eGuiMaterial_LastEnum,
    };

    enum eGuiGfxAnimationType
    {
        eGuiGfxAnimationType_Loop,
        eGuiGfxAnimationType_StopAtEnd,
        eGuiGfxAnimationType_Oscillate,
        eGuiGfxAnimationType_Random,
        // Equals 4, the number of kinds above, as long as new kinds are added before it.
        eGuiGfxAnimationType_LastEnum,
    };

    // Mouse buttons as bits, so that a move can carry the mask of the buttons held.
    enum eGuiMouseButton
    {
        // One bit per button lets a mask be built with | and tested with &: left and right held
        // together give 0x01 | 0x04 = 0x05. The two wheel directions take bits of their own, like
        // buttons.
        eGuiMouseButton_Left = 0x00000001,
        eGuiMouseButton_Middle = 0x00000002,
        eGuiMouseButton_Right = 0x00000004,
        eGuiMouseButton_WheelUp = 0x00000008,
        eGuiMouseButton_WheelDown = 0x00000010,
        eGuiMouseButton_Button6 = 0x00000020,
        eGuiMouseButton_Button7 = 0x00000040,
        eGuiMouseButton_Button8 = 0x00000080,
        eGuiMouseButton_Button9 = 0x00000100,
        // Not a count but the first bit past Button9. A loop that starts at 1 and shifts left
        // until it reaches this value visits nine bits, and LastEnum - 1 = 0x1FF is the mask of
        // them all.
        eGuiMouseButton_LastEnum = 0x00000200,
    };

    // Says which point of the text the given position fixes; the text drawing methods of iWidget
    // take it next to the position.
    enum eFontAlign
    {
        eFontAlign_Left,
        // The text ends at the position.
        eFontAlign_Right,
        eFontAlign_Center,
    };

    // The value indexes a widget's callback lists.
    enum eGuiMessage
    {
        eGuiMessage_MouseMove,
        eGuiMessage_MouseDown,
        eGuiMessage_MouseUp,
        eGuiMessage_MouseDoubleClick,
        eGuiMessage_MouseEnter,
        eGuiMessage_MouseLeave,
        eGuiMessage_GotFocus,
        eGuiMessage_GotTabFocus,
        eGuiMessage_LostFocus,
        eGuiMessage_Draw,
        eGuiMessage_Update,
        eGuiMessage_ButtonPressed,
        eGuiMessage_TextChange,
        eGuiMessage_CheckChange,
        eGuiMessage_KeyPress,
        eGuiMessage_KeyRelease,
        eGuiMessage_SliderMove,
        eGuiMessage_SelectionChange,
        eGuiMessage_SelectionDoubleClick,
        eGuiMessage_TextBoxEnter,
        eGuiMessage_ValueUp,
        eGuiMessage_ValueDown,
        eGuiMessage_WindowClose,
        // Equals 23, one past WindowClose, the highest callback list index. A new message belongs
        // above this entry; placing it in the middle renumbers those after it.
        eGuiMessage_LastEnum,
    };

    // The tag a widget passes to the iWidget constructor and returns from GetType, which tells
    // kinds apart without a cast. Values are written out, so adding one does not renumber the
    // others.
    enum eWidgetType
    {
        eWidgetType_Root = 0,
        eWidgetType_Window = 1,
        eWidgetType_Button = 2,
        eWidgetType_Frame = 3,
        eWidgetType_Label = 4,
        eWidgetType_Slider = 5,
        eWidgetType_TextBox = 6,
        eWidgetType_CheckBox = 7,
        eWidgetType_Image = 8,
        eWidgetType_ListBox = 9,
        eWidgetType_ComboBox = 10,
        eWidgetType_ContextMenu = 11,
        eWidgetType_MainMenu = 12,
        eWidgetType_MenuItem = 13,
        eWidgetType_Tab = 14,
        // The value 15 is unassigned, so the range has a gap: a table indexed by type needs 18
        // slots for 17 types.
        eWidgetType_TabFrame = 16,
        eWidgetType_Group = 17,
    };

    // The names of a skin file; each count value also stands for a name not in the table.
    enum eGuiSkinFont
    {
        eGuiSkinFont_Default,
        eGuiSkinFont_Disabled,
        eGuiSkinFont_WindowLabel,
        // Sizes cGuiSkin's font array at 3, so only 0 to 2 are valid indices. A name lookup that
        // yields this value must be caught before indexing.
        eGuiSkinFont_LastEnum,
    };

    // Each attribute is stored as a cVector3f, whether it describes a size, an offset, a single
    // width or a colour. GetAttribute answers (0, 0, 0) for one that was not loaded, so a reader
    // cannot tell that from a stored zero.
    enum eGuiSkinAttribute
    {
        eGuiSkinAttribute_WindowLabelTextOffset,
        eGuiSkinAttribute_WindowButtonSize,
        eGuiSkinAttribute_WindowBordersOutside,
        eGuiSkinAttribute_ButtonPressedContentOffset,
        eGuiSkinAttribute_SliderButtonSize,
        eGuiSkinAttribute_ListBoxSliderWidth,
        eGuiSkinAttribute_ComboBoxButtonWidth,
        eGuiSkinAttribute_ComboBoxSliderWidth,
        eGuiSkinAttribute_ContextMenuItemArrowSize,
        eGuiSkinAttribute_ContextMenuItemCheckSize,
        eGuiSkinAttribute_ContextMenuItemHPadding,
        eGuiSkinAttribute_ContextMenuItemVPadding,
        eGuiSkinAttribute_ContextMenuItemSeparation,
        eGuiSkinAttribute_ContextMenuItemTextLeftPadding,
        eGuiSkinAttribute_ContextMenuItemTextRightPadding,
        eGuiSkinAttribute_ContextMenuSeparatorPadding,
        eGuiSkinAttribute_MainMenuItemTextPadding,
        eGuiSkinAttribute_MainMenuItemVPadding,
        eGuiSkinAttribute_MainMenuItemSeparation,
        eGuiSkinAttribute_MenuSeparatorPadding,
        eGuiSkinAttribute_MenuSeparatorHeight,
        // A colour held in the three components of a vector, which leaves no room for a fourth.
        // iWidget takes its highlight colour from the skin in LoadGraphics.
        eGuiSkinAttribute_DefaultFontHighlightColor,
        eGuiSkinAttribute_TabFrameButtonSize,
        eGuiSkinAttribute_TabFrameIconPadding,
        eGuiSkinAttribute_TabFrameTextLeftPadding,
        eGuiSkinAttribute_TabFrameTextRightPadding,
        eGuiSkinAttribute_TabFrameLabelInactiveOffset,
        eGuiSkinAttribute_TabFrameLabelActiveOffset,
        eGuiSkinAttribute_FirstTabOffset,
        eGuiSkinAttribute_TabSeparation,
        eGuiSkinAttribute_GroupHeaderOffset,
        eGuiSkinAttribute_GroupHeaderOverUpperBorder,
        eGuiSkinAttribute_LastEnum,
    };

    enum eGuiSkinGfx
    {
        eGuiSkinGfx_PointerNormal,
        eGuiSkinGfx_PointerText,
        // Framed parts are built from four borders, four corners and a background, the pieces
        // DrawBordersAndCorners takes. Corners run clockwise from left-up: LU, RU, RD, LD.
        eGuiSkinGfx_WindowBorderRight,
        eGuiSkinGfx_WindowBorderLeft,
        eGuiSkinGfx_WindowBorderUp,
        eGuiSkinGfx_WindowBorderDown,
        eGuiSkinGfx_WindowCornerLU,
        eGuiSkinGfx_WindowCornerRU,
        eGuiSkinGfx_WindowCornerRD,
        eGuiSkinGfx_WindowCornerLD,
        eGuiSkinGfx_WindowLabel,
        eGuiSkinGfx_WindowBackground,
        eGuiSkinGfx_WindowButtonCross,
        eGuiSkinGfx_FrameBorderRight,
        eGuiSkinGfx_FrameBorderLeft,
        eGuiSkinGfx_FrameBorderUp,
        eGuiSkinGfx_FrameBorderDown,
        eGuiSkinGfx_FrameCornerLU,
        eGuiSkinGfx_FrameCornerRU,
        eGuiSkinGfx_FrameCornerRD,
        eGuiSkinGfx_FrameCornerLD,
        eGuiSkinGfx_FrameBackground,
        // One image for each combination of enabled and checked, so a change of either state
        // selects another element.
        eGuiSkinGfx_CheckBoxEnabledUnchecked,
        eGuiSkinGfx_CheckBoxEnabledChecked,
        eGuiSkinGfx_CheckBoxDisabledUnchecked,
        eGuiSkinGfx_CheckBoxDisabledChecked,
        eGuiSkinGfx_TextBoxBackground,
        eGuiSkinGfx_TextBoxSelectedTextBack,
        eGuiSkinGfx_TextBoxMarker,
        eGuiSkinGfx_ListBoxBackground,
        eGuiSkinGfx_ComboBoxButtonIcon,
        eGuiSkinGfx_ComboBoxBorderRight,
        eGuiSkinGfx_ComboBoxBorderLeft,
        eGuiSkinGfx_ComboBoxBorderUp,
        eGuiSkinGfx_ComboBoxBorderDown,
        eGuiSkinGfx_ComboBoxCornerLU,
        eGuiSkinGfx_ComboBoxCornerRU,
        eGuiSkinGfx_ComboBoxCornerRD,
        eGuiSkinGfx_ComboBoxCornerLD,
        eGuiSkinGfx_ComboBoxBackground,
        eGuiSkinGfx_SliderHandleBorderRight,
        eGuiSkinGfx_SliderHandleBorderLeft,
        eGuiSkinGfx_SliderHandleBorderUp,
        eGuiSkinGfx_SliderHandleBorderDown,
        eGuiSkinGfx_SliderHandleCornerLU,
        eGuiSkinGfx_SliderHandleCornerRU,
        eGuiSkinGfx_SliderHandleCornerRD,
        eGuiSkinGfx_SliderHandleCornerLD,
        eGuiSkinGfx_SliderHandleBackground,
        eGuiSkinGfx_SliderVertArrowUp,
        eGuiSkinGfx_SliderVertArrowDown,
        eGuiSkinGfx_SliderVertBackground,
        eGuiSkinGfx_SliderHoriArrowUp,
        eGuiSkinGfx_SliderHoriArrowDown,
        eGuiSkinGfx_SliderHoriBackground,
        // The raised and pressed buttons have complete sets of nine in the same order:
        // ButtonUpBorderRight is 55 and ButtonDownBorderRight is 64, and the same distance of nine
        // holds for the other pieces. Reordering one set alone breaks that match.
        eGuiSkinGfx_ButtonUpBorderRight,
        eGuiSkinGfx_ButtonUpBorderLeft,
        eGuiSkinGfx_ButtonUpBorderUp,
        eGuiSkinGfx_ButtonUpBorderDown,
        eGuiSkinGfx_ButtonUpCornerLU,
        eGuiSkinGfx_ButtonUpCornerRU,
        eGuiSkinGfx_ButtonUpCornerRD,
        eGuiSkinGfx_ButtonUpCornerLD,
        eGuiSkinGfx_ButtonUpBackground,
        eGuiSkinGfx_ButtonDownBorderRight,
        eGuiSkinGfx_ButtonDownBorderLeft,
        eGuiSkinGfx_ButtonDownBorderUp,
        eGuiSkinGfx_ButtonDownBorderDown,
        eGuiSkinGfx_ButtonDownCornerLU,
        eGuiSkinGfx_ButtonDownCornerRU,
        eGuiSkinGfx_ButtonDownCornerRD,
        eGuiSkinGfx_ButtonDownCornerLD,
        eGuiSkinGfx_ButtonDownBackground,
        eGuiSkinGfx_MenuEnabledChecked,
        eGuiSkinGfx_MenuDisabledChecked,
        eGuiSkinGfx_MenuSeparatorLine,
        eGuiSkinGfx_MenuItemArrow,
        eGuiSkinGfx_TabLabelBorderRight,
        eGuiSkinGfx_TabLabelBorderLeft,
        eGuiSkinGfx_TabLabelBorderUp,
        eGuiSkinGfx_TabLabelBorderDown,
        eGuiSkinGfx_TabLabelCornerLU,
        eGuiSkinGfx_TabLabelCornerRU,
        eGuiSkinGfx_TabLabelCornerRD,
        eGuiSkinGfx_TabLabelCornerLD,
        eGuiSkinGfx_TabBorderRight,
        eGuiSkinGfx_TabBorderLeft,
        eGuiSkinGfx_TabBorderUp,
        eGuiSkinGfx_TabBorderDown,
        eGuiSkinGfx_TabCornerLU,
        eGuiSkinGfx_TabCornerRU,
        eGuiSkinGfx_TabCornerRD,
        eGuiSkinGfx_TabCornerLD,
        // The label's backgrounds come after the tab's own borders and corners, not directly after
        // the label's. The two variants share one set of label borders and corners.
        eGuiSkinGfx_TabLabelBackground,
        eGuiSkinGfx_TabLabelBackgroundActive,
        eGuiSkinGfx_TabBackground,
        eGuiSkinGfx_TabFrameArrowLeft,
        eGuiSkinGfx_TabFrameArrowRight,
        // Left comes before Right here, the reverse of the other border groups, so name each piece
        // when filling a border array instead of counting on from the first.
        eGuiSkinGfx_GroupBorderLeft,
        eGuiSkinGfx_GroupBorderRight,
        eGuiSkinGfx_GroupBorderUp,
        eGuiSkinGfx_GroupBorderDown,
        eGuiSkinGfx_GroupCornerLU,
        eGuiSkinGfx_GroupCornerRU,
        eGuiSkinGfx_GroupCornerRD,
        eGuiSkinGfx_GroupCornerLD,
        eGuiSkinGfx_GroupBackground,
        eGuiSkinGfx_FilePickerUpButton,
        eGuiSkinGfx_FilePickerIconGraphics,
        eGuiSkinGfx_FilePickerIconModels,
        eGuiSkinGfx_FilePickerIconSounds,
        eGuiSkinGfx_FilePickerIconText,
        eGuiSkinGfx_FilePickerIconOther,
        eGuiSkinGfx_FilePickerIconFolder,
        // Equals 114 and sizes cGuiSkin's graphics array; the last valid index is 113,
        // FilePickerIconFolder.
        eGuiSkinGfx_LastEnum,
    };

    // What every GUI message carries; a sender fills in only what its message uses.
    class cGuiMessageData
    {
    public:
        // Gives every field a defined value, so a sender can set just a few. An unset message
        // reads as MouseMove, whose value is 0; there is no value for "no message".
        cGuiMessageData()
            : mvPos(0, 0), mvRel(0, 0), mlVal(0), mKeyPress(), mfVal(0), mpData(nullptr),
              mMessage(eGuiMessage_MouseMove)
        {
        }

        // Mouse position in the set's virtual coordinates.
        cVector2f mvPos;
        // Mouse movement since the last move, in virtual units.
        cVector2f mvRel;
        // Mouse messages: the button bit, or the mask of held buttons for a move.
        int mlVal;
        // Key messages; in button messages mlModifier carries the modifier mask.
        cKeyPress mKeyPress;
        // Update and Draw: the frame time in seconds.
        float mfVal;
        // Draw: the clip region the widget is drawn in.
        void* mpData;
        // The callback signature has no message parameter, so a function registered for several
        // messages reads from here which one it got.
        eGuiMessage mMessage;
    };

    // Returns true when it handled the message.
    typedef bool (*tGuiCallbackFunc)(void* apObject, iWidget* apWidget,
                                     const cGuiMessageData& aData);

    // Declares, inside the class ClassName, the static function AddCallback takes for the
    // member callback Name: Name_static_gui(object, widget, data) calls object->Name(widget, data).
#define VYR_GUI_TRAMPOLINE(ClassName, Name)                                                        \
    static bool Name##_static_gui(void* apObject, iWidget* apWidget, const cGuiMessageData& aData) \
    {                                                                                              \
        return static_cast<ClassName*>(apObject)->Name(apWidget, aData);                           \
    }

    // Pairs a function with the object it is to be called on. Both are raw pointers and nothing
    // here deletes the object, so it must stay alive for as long as the callback can be called.
    class cWidgetCallback
    {
    public:
        cWidgetCallback(void* apObject, tGuiCallbackFunc apFunc)
            : mpObject(apObject), mpFunc(apFunc)
        {
        }
        // Must be stored as the same class the trampoline casts to. With multiple inheritance a
        // base pointer can hold a different address, and the cast back from void* would not
        // correct it.
        void* mpObject;
        // A plain function pointer: a static member such as the trampoline's fits, a non-static
        // member function or a capturing lambda does not.
        tGuiCallbackFunc mpFunc;
    };
    // Adding to a std::list leaves iterators to existing entries valid, so a callback added during
    // a walk over the list does not upset that walk.
    typedef std::list<cWidgetCallback> tWidgetCallbackList;
} // namespace vyr
