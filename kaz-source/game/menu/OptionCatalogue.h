#pragma once
// The options window's catalogue: every option once, with its widget kind, restart flag, where
// its running value is read and where OK puts it. The window lays the widgets out and names
// their texts. The settings files' keys are the ones the modules and the configuration
// handler already write.
#include <vector>

#include "system/SystemTypes.h"

enum eKazOptionTab
{
    eKazOptionTab_Game,
    eKazOptionTab_Graphics,
    eKazOptionTab_Input,
    eKazOptionTab_Sound,
    eKazOptionTab_LastEnum
};

enum eKazOptionKind
{
    eKazOptionKind_Check,
    eKazOptionKind_Combo,
    eKazOptionKind_Slider,
};

// What a combo box shows when its stored value has no item.
enum eKazOptionFallback
{
    // Keeps the box as the value leaves it (a value past the items keeps the last choice).
    eKazOptionFallback_None,
    // The first item, when the box is left without a choice.
    eKazOptionFallback_First,
    // The last item.
    eKazOptionFallback_Last,
};

// How a combo box's item stands for the stored value.
enum eKazOptionValue
{
    // The item index is the value.
    eKazOptionValue_Index,
    // The items run the other way: index = number of items - 1 - value.
    eKazOptionValue_Reversed,
    // The value is the language file's name, as the folder lists it.
    eKazOptionValue_LanguageFile,
    // The value is the sound device's identifier, which each item carries.
    eKazOptionValue_SoundDevice,
};

struct cKazOptionDef
{
    const char* msVar;
    eKazOptionKind mKind;
    bool mbNeedsRestart;
    // A slider's range and step.
    float mfMin, mfMax, mfStep;
    // The running value (bools as 0 or 1, combos as mValue says) and where OK puts it; null
    // for an option whose value is a text.
    float (*mpRead)();
    void (*mpApply)(float afValue);
    // Combo items listed anew at every opening, so a list never keeps an item from an earlier
    // one: the screen sizes, which may change, and the fixed lists of the graphics tab. The
    // window's builders add every other combo box's items.
    void (*mpItems)(std::vector<vyr::tWString>& avItems) = nullptr;
    eKazOptionFallback mFallback = eKazOptionFallback_None;
    // A slider's value label shows the value times this (the volume reads 0 to 10).
    float mfLabelScale = 1;
    // A sound played as a GUI sound at each step of the slider, so the change is heard.
    const char* msStepSound = nullptr;
    eKazOptionValue mValue = eKazOptionValue_Index;
    // The running value and where OK puts it, for an option whose value is a text.
    vyr::tString (*mpReadText)() = nullptr;
    void (*mpApplyText)(const vyr::tString& asValue) = nullptr;
};

// The options in the order OK applies them; the list ends with a row whose variable is null.
extern const cKazOptionDef gvKazOptions[];

// The option record hung on an option's widgets.
struct cKazOption_ExtData
{
    bool mbNeedsRestart;
    vyr::tWString msTip;
};

// The anisotropy and SSAO sample combo boxes: index to value, and a stored value to the index
// that shows it (a value above the largest choice shows the first).
float KazAnisotropyFromIndex(int alIndex);
int KazAnisotropyIndex(float afValue);
int KazSSAOSamplesFromIndex(int alIndex);
int KazSSAOSamplesIndex(int alSamples);

// Slider position and value: the position count is floor((max - min) / step + 0.5).
int KazOptionSliderSteps(float afMin, float afMax, float afStep);
int KazOptionSliderPos(float afValue, float afMin, float afMax, int alSteps);
float KazOptionSliderValue(int alPos, float afMin, float afMax, int alSteps);
// A slider's value label: 3 decimals with trailing zeros and point cut, clamped to the range.
vyr::tWString KazOptionValueText(float afValue, float afMin, float afMax);
