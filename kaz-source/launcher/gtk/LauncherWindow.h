#pragma once
// The launcher's GTK window: three tabs (general, graphics with its basic and advanced pages,
// sound) and Launch and Cancel. Every control reports to the launcher through ValueChanged
// alone and shows whatever value the launcher then holds, presets and detection included.
#include <gtk/gtk.h>

#include <functional>
#include <vector>

#include "system/SystemTypes.h"

class cLauncher;

class cLauncherWindow
{
public:
    cLauncherWindow(cLauncher& aLauncher, const vyr::tString& asGamePath);
    ~cLauncherWindow();
    cLauncherWindow(const cLauncherWindow&) = delete;
    cLauncherWindow& operator=(const cLauncherWindow&) = delete;

    GtkWidget* GetWindow() const { return mpWindow; }
    // A widget by its name: "tabs", "launch", "cancel", "detect", "advanced", or a setting's
    // key.
    GtkWidget* Find(const vyr::tString& asName) const;

    // After the game was started (its process id); the program ends there.
    void SetOnLaunched(std::function<void(pid_t)> aCallback) { mOnLaunched = std::move(aCallback); }
    // The window was closed or Cancel pressed; nothing is saved.
    void SetOnClosed(std::function<void()> aCallback) { mOnClosed = std::move(aCallback); }
    // Shows a warning; by default a modal message dialog.
    void SetAlert(std::function<void(const vyr::tString&)> aAlert) { mAlert = std::move(aAlert); }

    void Launch();
    void Detect();

    // The message dialog the window uses, for messages before a window exists too.
    static void ShowAlert(GtkWindow* apParent, const vyr::tString& asCaption,
                          const vyr::tString& asText, const vyr::tString& asButton);

private:
    struct cControl
    {
        vyr::tString msKey;
        GtkWidget* mpWidget;
        // Combo boxes: the value of each item; empty when the item's index is the value.
        std::vector<int> mvValues;
        // Captions of a combo's fixed items (label keys), renewed with the language.
        std::vector<vyr::tString> mvItemLabels;
    };

    GtkWidget* AddCombo(GtkWidget* apGrid, int alRow, const vyr::tString& asLabel,
                        const vyr::tString& asKey, std::vector<vyr::tString> avItemLabels,
                        std::vector<int> avValues);
    GtkWidget* AddCheck(GtkWidget* apGrid, int alRow, const vyr::tString& asLabel,
                        const vyr::tString& asKey);
    GtkWidget* AddSpin(GtkWidget* apGrid, int alRow, const vyr::tString& asLabel,
                       const vyr::tString& asKey, double afMin, double afMax, double afStep,
                       int alDigits);
    GtkWidget* AddLabel(GtkWidget* apGrid, int alRow, const vyr::tString& asLabel);
    void FillListCombos();
    void ShowValue(const vyr::tString& asKey);
    void RenewTexts();
    void ControlChanged(cControl& aControl);
    vyr::tString Text(const vyr::tString& asLabelKey) const;

    static void OnComboChanged(GtkComboBox* apCombo, gpointer apData);
    static void OnToggled(GtkToggleButton* apButton, gpointer apData);
    static void OnSpinChanged(GtkSpinButton* apSpin, gpointer apData);

    cLauncher& mLauncher;
    vyr::tString msGamePath;
    GtkWidget* mpWindow = nullptr;
    GtkWidget* mpGraphicsStack = nullptr;
    std::vector<cControl*> mvControls;
    std::vector<std::pair<GtkWidget*, vyr::tString>> mvTexts;
    std::vector<std::pair<GtkWidget*, vyr::tString>> mvNamed;
    GtkWidget* mpVideoDevice = nullptr;
    GtkWidget* mpAdvanced = nullptr;
    bool mbShowing = false;
    std::function<void(pid_t)> mOnLaunched;
    std::function<void()> mOnClosed;
    std::function<void(const vyr::tString&)> mAlert;
};
