/*
 * Builds the launcher's GTK window, mirrors the launcher's settings in its controls and passes the
 * user's choices back. A widget signal goes through a static handler to ControlChanged, which
 * hands the new value to cLauncher::ValueChanged; the launcher's listener then calls ShowValue,
 * which writes the value it holds into the widget. Both directions share mbShowing: while it is
 * set, widget signals count as echoes and are dropped. Captions follow a second route, with label
 * keys collected during construction and resolved by RenewTexts and FillListCombos, at the start
 * and on each texts notification. The launcher is held by reference and its listeners capture the
 * window, so it must outlive the window.
 */
#include "gtk/LauncherWindow.h"

#include <cmath>

#include "Launcher.h"

using namespace vyr;

namespace
{
    // Signals are blocked while the window shows a value the launcher set itself.
    struct cShowing
    {
        // Remembers the earlier state so that guards can nest: FillListCombos holds one while it
        // calls ShowValue, which makes its own. If the inner guard simply cleared the flag, the
        // outer one would lose its protection halfway through.
        explicit cShowing(bool& abFlag) : mbFlag(abFlag), mbWas(abFlag) { mbFlag = true; }
        ~cShowing() { mbFlag = mbWas; }
        bool& mbFlag;
        bool mbWas;
    };

    // Returns a floating widget, as GTK constructors do; the container it is added to takes
    // ownership.
    GtkWidget* NewGrid()
    {
        GtkWidget* pGrid = gtk_grid_new();
        gtk_grid_set_row_spacing(GTK_GRID(pGrid), 6);
        gtk_grid_set_column_spacing(GTK_GRID(pGrid), 12);
        gtk_container_set_border_width(GTK_CONTAINER(pGrid), 12);
        return pGrid;
    }
} // namespace

cLauncherWindow::cLauncherWindow(cLauncher& aLauncher, const tString& asGamePath)
    : mLauncher(aLauncher), msGamePath(asGamePath)
{
    // The default alert, in place until SetAlert replaces it. It looks up caption and button text
    // at each call, so they follow the language in use at that moment.
    mAlert = [this](const tString& asText)
    {
        ShowAlert(GTK_WINDOW(mpWindow), mLauncher.Translate("Warning", "Global"), asText,
                  mLauncher.Translate("OK", "Global"));
    };

    mpWindow = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(mpWindow), "Morvane Launcher");
    gtk_window_set_resizable(GTK_WINDOW(mpWindow), FALSE);
    g_signal_connect(mpWindow, "delete-event",
                     G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer apData) -> gboolean
                                {
                                    auto* pSelf = static_cast<cLauncherWindow*>(apData);
                                    // The callback is empty until SetOnClosed is called, and
                                    // calling an empty std::function throws.
                                    if (pSelf->mOnClosed)
                                        pSelf->mOnClosed();
                                    // TRUE stops GTK's default handling, which would destroy the
                                    // window. mpWindow thus stays valid until the destructor
                                    // destroys it.
                                    return TRUE;
                                }),
                     this);

    GtkWidget* pBox = gtk_box_new(GTK_ORIENTATION_VERTICAL, 8);
    gtk_container_set_border_width(GTK_CONTAINER(pBox), 10);
    gtk_container_add(GTK_CONTAINER(mpWindow), pBox);
    GtkWidget* pNotebook = gtk_notebook_new();
    mvNamed.emplace_back(pNotebook, "tabs");
    gtk_box_pack_start(GTK_BOX(pBox), pNotebook, TRUE, TRUE, 0);

    // General
    GtkWidget* pGeneral = NewGrid();
    // Both lists are left empty here because their items come from the launcher; FillListCombos
    // adds them by key.
    AddCombo(pGeneral, 0, "lblLanguage", "Language", {}, {});
    AddCombo(pGeneral, 1, "lblResolution", "Resolution", {}, {});
    AddCheck(pGeneral, 2, "lblFullScreen", "FullScreen");
    GtkWidget* pTab = gtk_label_new("");
    // Labels and buttons are created blank and recorded with their label key; RenewTexts writes
    // the caption once everything is built, and again after each language change.
    mvTexts.emplace_back(pTab, "tabGeneral");
    gtk_notebook_append_page(GTK_NOTEBOOK(pNotebook), pGeneral, pTab);

    // Graphics: quality and detection on top, then the basic or the advanced page.
    GtkWidget* pGraphicsBox = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    GtkWidget* pTop = NewGrid();
    // With no value list the item index is the value, so Low, Medium, High and Custom are reported
    // as 0, 1, 2 and 3.
    AddCombo(pTop, 0, "lblQuality", "Quality", {"lblLow", "lblMedium", "lblHigh", "lblCustom"}, {});
    AddLabel(pTop, 1, "lblVideoDevice");
    // The renderer name is read once and is not a translated text, so it stays out of mvTexts.
    // Ellipsizing at 36 characters keeps a long name from stretching the window, which the user
    // cannot resize.
    mpVideoDevice = gtk_label_new(mLauncher.GetRendererName().c_str());
    gtk_label_set_ellipsize(GTK_LABEL(mpVideoDevice), PANGO_ELLIPSIZE_END);
    gtk_label_set_max_width_chars(GTK_LABEL(mpVideoDevice), 36);
    gtk_widget_set_halign(mpVideoDevice, GTK_ALIGN_START);
    gtk_grid_attach(GTK_GRID(pTop), mpVideoDevice, 1, 1, 1, 1);
    GtkWidget* pDetect = gtk_button_new_with_label("");
    mvTexts.emplace_back(pDetect, "lblDetect");
    mvNamed.emplace_back(pDetect, "detect");
    g_signal_connect(pDetect, "clicked", G_CALLBACK(+[](GtkButton*, gpointer apData) {
                         static_cast<cLauncherWindow*>(apData)->Detect();
                     }),
                     this);
    gtk_grid_attach(GTK_GRID(pTop), pDetect, 1, 2, 1, 1);
    mpAdvanced = gtk_button_new_with_label("");
    // Only the name is recorded, not a label key: this caption depends on which page is showing,
    // so ShowValue sets it when handling "GraphicsTab".
    mvNamed.emplace_back(mpAdvanced, "advanced");
    g_signal_connect(mpAdvanced, "clicked", G_CALLBACK(+[](GtkButton*, gpointer apData) {
                         static_cast<cLauncherWindow*>(apData)->mLauncher.AdvancedToggle();
                     }),
                     this);
    gtk_grid_attach(GTK_GRID(pTop), mpAdvanced, 0, 2, 1, 1);
    gtk_box_pack_start(GTK_BOX(pGraphicsBox), pTop, FALSE, FALSE, 0);

    mpGraphicsStack = gtk_stack_new();
    GtkWidget* pBasic = NewGrid();
    // The stored scale runs against the captions. Picking High, item 2, reports mvValues[2] = 0,
    // and a stored 2 is shown as item 0, Low.
    AddCombo(pBasic, 0, "lblTextureQuality", "TextureQuality", {"lblLow", "lblMedium", "lblHigh"},
             {2, 1, 0});
    AddCombo(pBasic, 1, "lblShadowQuality", "ShadowQuality", {"lblLow", "lblMedium", "lblHigh"},
             {});
    GtkWidget* pAdvanced = NewGrid();
    AddCombo(pAdvanced, 0, "lblTextureFilter", "TextureFilter",
             {"lblNearest", "lblBilinear", "lblTrilinear"}, {});
    // One decimal makes this setting report floats, such as 2.5; SSAOSamples below has none and
    // reports integers.
    AddSpin(pAdvanced, 1, "lblAnisotropy", "TextureAnisotropy", 1.0, 16.0, 0.5, 1);
    AddCombo(pAdvanced, 2, "lblShadowResolution", "ShadowResolution",
             {"lblLow", "lblMedium", "lblHigh"}, {});
    // The game's meaning: 0 is the half-size buffer, which its options call Medium.
    AddCombo(pAdvanced, 3, "lblSSAOResolution", "SSAOResolution", {"lblMedium", "lblHigh"}, {});
    AddSpin(pAdvanced, 4, "lblSSAOSamples", "SSAOSamples", 4, 32, 4, 0);
    AddCheck(pAdvanced, 5, "lblEdgeSmooth", "EdgeSmooth");
    AddCheck(pAdvanced, 6, "lblWorldReflection", "WorldReflection");
    AddCheck(pAdvanced, 7, "lblParallax", "Parallax");
    gtk_stack_add_named(GTK_STACK(mpGraphicsStack), pBasic, "basic");
    gtk_stack_add_named(GTK_STACK(mpGraphicsStack), pAdvanced, "advanced");
    gtk_box_pack_start(GTK_BOX(pGraphicsBox), mpGraphicsStack, FALSE, FALSE, 0);
    pTab = gtk_label_new("");
    mvTexts.emplace_back(pTab, "tabGraphics");
    gtk_notebook_append_page(GTK_NOTEBOOK(pNotebook), pGraphicsBox, pTab);

    // Sound
    GtkWidget* pSound = NewGrid();
    AddCombo(pSound, 0, "lblDevice", "OpenALDevice", {}, {});
    pTab = gtk_label_new("");
    mvTexts.emplace_back(pTab, "tabSound");
    gtk_notebook_append_page(GTK_NOTEBOOK(pNotebook), pSound, pTab);

    GtkWidget* pButtons = gtk_button_box_new(GTK_ORIENTATION_HORIZONTAL);
    gtk_button_box_set_layout(GTK_BUTTON_BOX(pButtons), GTK_BUTTONBOX_END);
    gtk_box_set_spacing(GTK_BOX(pButtons), 6);
    GtkWidget* pCancel = gtk_button_new_with_label("");
    mvTexts.emplace_back(pCancel, "lblCancel");
    mvNamed.emplace_back(pCancel, "cancel");
    g_signal_connect(pCancel, "clicked",
                     G_CALLBACK(+[](GtkButton*, gpointer apData)
                                {
                                    auto* pSelf = static_cast<cLauncherWindow*>(apData);
                                    if (pSelf->mOnClosed)
                                        pSelf->mOnClosed();
                                }),
                     this);
    GtkWidget* pLaunch = gtk_button_new_with_label("");
    mvTexts.emplace_back(pLaunch, "lblLaunch");
    mvNamed.emplace_back(pLaunch, "launch");
    // A widget must be able to be the default before gtk_window_set_default can make it so; Enter
    // in the window then activates Launch.
    gtk_widget_set_can_default(pLaunch, TRUE);
    g_signal_connect(pLaunch, "clicked", G_CALLBACK(+[](GtkButton*, gpointer apData) {
                         static_cast<cLauncherWindow*>(apData)->Launch();
                     }),
                     this);
    gtk_container_add(GTK_CONTAINER(pButtons), pCancel);
    gtk_container_add(GTK_CONTAINER(pButtons), pLaunch);
    gtk_box_pack_start(GTK_BOX(pBox), pButtons, FALSE, FALSE, 0);

    // Fills the combos before the loop below shows every value, since an item can only be selected
    // once it exists.
    FillListCombos();
    RenewTexts();
    for (cControl* pControl : mvControls)
        ShowValue(pControl->msKey);
    ShowValue("GraphicsTab");
    // Shows the contents only; the window itself stays hidden until the owner shows it through
    // GetWindow.
    gtk_widget_show_all(pBox);
    gtk_window_set_default(GTK_WINDOW(mpWindow), pLaunch);

    // Registered last, because the callbacks touch widgets and lists that the code above creates.
    // They capture this, so the destructor has to take them back.
    mLauncher.SetValueListener([this](const tString& asKey) { ShowValue(asKey); });
    mLauncher.SetTextsListener(
        [this]()
        {
            FillListCombos();
            RenewTexts();
        });
}

cLauncherWindow::~cLauncherWindow()
{
    // The order matters. First the launcher loses its callbacks into this object, then the widgets
    // go, and the cControl objects are deleted last, because the widgets keep raw pointers to them
    // and a signal raised during destruction would still read them.
    mLauncher.SetValueListener(nullptr);
    mLauncher.SetTextsListener(nullptr);
    if (mpWindow)
        gtk_widget_destroy(mpWindow);
    for (cControl* pControl : mvControls)
        delete pControl;
}

// Searches the explicit names before the setting keys, so a named widget wins if a key is ever
// equal to its name. Returns null when neither list has the name.
GtkWidget* cLauncherWindow::Find(const tString& asName) const
{
    for (const auto& named : mvNamed)
        if (named.second == asName)
            return named.first;
    for (cControl* pControl : mvControls)
        if (pControl->msKey == asName)
            return pControl->mpWidget;
    return nullptr;
}

tString cLauncherWindow::Text(const tString& asLabelKey) const
{
    return mLauncher.GetTexts().Label(asLabelKey);
}

// Puts the caption in column 0, aligned towards the control that the caller places in column 1 of
// the same row.
GtkWidget* cLauncherWindow::AddLabel(GtkWidget* apGrid, int alRow, const tString& asLabel)
{
    GtkWidget* pLabel = gtk_label_new("");
    gtk_widget_set_halign(pLabel, GTK_ALIGN_END);
    mvTexts.emplace_back(pLabel, asLabel);
    gtk_grid_attach(GTK_GRID(apGrid), pLabel, 0, alRow, 1, 1);
    return pLabel;
}

// Creates the row without items. avValues must be empty or hold one value per item, since
// ControlChanged indexes it with the selected item.
GtkWidget* cLauncherWindow::AddCombo(GtkWidget* apGrid, int alRow, const tString& asLabel,
                                     const tString& asKey, std::vector<tString> avItemLabels,
                                     std::vector<int> avValues)
{
    AddLabel(apGrid, alRow, asLabel);
    // Allocated on its own so that its address stays fixed while mvControls grows; the widget
    // keeps that address under "control". The destructor deletes it.
    cControl* pControl =
        new cControl{asKey, gtk_combo_box_text_new(), std::move(avValues), std::move(avItemLabels)};
    mvControls.push_back(pControl);
    gtk_widget_set_hexpand(pControl->mpWidget, TRUE);
    gtk_grid_attach(GTK_GRID(apGrid), pControl->mpWidget, 1, alRow, 1, 1);
    g_signal_connect(pControl->mpWidget, "changed", G_CALLBACK(OnComboChanged), this);
    g_object_set_data(G_OBJECT(pControl->mpWidget), "control", pControl);
    return pControl->mpWidget;
}

GtkWidget* cLauncherWindow::AddCheck(GtkWidget* apGrid, int alRow, const tString& asLabel,
                                     const tString& asKey)
{
    AddLabel(apGrid, alRow, asLabel);
    cControl* pControl = new cControl{asKey, gtk_check_button_new(), {}, {}};
    mvControls.push_back(pControl);
    gtk_grid_attach(GTK_GRID(apGrid), pControl->mpWidget, 1, alRow, 1, 1);
    g_signal_connect(pControl->mpWidget, "toggled", G_CALLBACK(OnToggled), this);
    g_object_set_data(G_OBJECT(pControl->mpWidget), "control", pControl);
    return pControl->mpWidget;
}

// alDigits does more than format the number: ControlChanged reports a float when it is above zero
// and a rounded integer otherwise, so it has to suit the type of the setting.
GtkWidget* cLauncherWindow::AddSpin(GtkWidget* apGrid, int alRow, const tString& asLabel,
                                    const tString& asKey, double afMin, double afMax, double afStep,
                                    int alDigits)
{
    AddLabel(apGrid, alRow, asLabel);
    GtkWidget* pSpin = gtk_spin_button_new_with_range(afMin, afMax, afStep);
    gtk_spin_button_set_digits(GTK_SPIN_BUTTON(pSpin), alDigits);
    cControl* pControl = new cControl{asKey, pSpin, {}, {}};
    mvControls.push_back(pControl);
    gtk_grid_attach(GTK_GRID(apGrid), pSpin, 1, alRow, 1, 1);
    g_signal_connect(pSpin, "value-changed", G_CALLBACK(OnSpinChanged), this);
    g_object_set_data(G_OBJECT(pSpin), "control", pControl);
    return pSpin;
}

void cLauncherWindow::FillListCombos()
{
    // Emptying a combo drops its selection and emits "changed". The guard spans both loops so that
    // none of this is taken for a choice by the user.
    cShowing showing(mbShowing);
    for (cControl* pControl : mvControls)
    {
        if (!GTK_IS_COMBO_BOX_TEXT(pControl->mpWidget))
            continue;
        GtkComboBoxText* pCombo = GTK_COMBO_BOX_TEXT(pControl->mpWidget);
        gtk_combo_box_text_remove_all(pCombo);
        // In these three lists the row number is the setting's value, so each entry needs its row,
        // in the launcher's order. That is why a language without a label is listed by its key and
        // not skipped.
        if (pControl->msKey == "Language")
            for (const cLanguageEntry8& entry : mLauncher.GetLanguages())
                gtk_combo_box_text_append_text(
                    pCombo, entry.msLabel.empty() ? entry.msKey.c_str() : entry.msLabel.c_str());
        else if (pControl->msKey == "Resolution")
            for (const cDisplayModeEntry& entry : mLauncher.GetDisplayModes().mvEntries)
                gtk_combo_box_text_append_text(pCombo, entry.msLabel.c_str());
        else if (pControl->msKey == "OpenALDevice")
            for (const tString& sLabel : mLauncher.GetSoundDevices().mvLabels)
                gtk_combo_box_text_append_text(pCombo, sLabel.c_str());
        else
            for (const tString& sItem : pControl->mvItemLabels)
                gtk_combo_box_text_append_text(pCombo, Text(sItem).c_str());
    }
    // Refilling has cleared every selection, so each combo is set again from the value the
    // launcher holds.
    for (cControl* pControl : mvControls)
        if (GTK_IS_COMBO_BOX_TEXT(pControl->mpWidget))
            ShowValue(pControl->msKey);
}

void cLauncherWindow::RenewTexts()
{
    for (const auto& text : mvTexts)
    {
        const tString sText = Text(text.second);
        // mvTexts holds only buttons and plain labels, so whatever is not a button can be treated
        // as a label.
        if (GTK_IS_BUTTON(text.first))
            gtk_button_set_label(GTK_BUTTON(text.first), sText.c_str());
        else
            gtk_label_set_text(GTK_LABEL(text.first), sText.c_str());
    }
    // The page button is not in mvTexts; showing the tab value again gives it a caption in the new
    // language.
    ShowValue("GraphicsTab");
}

// Writes the launcher's value into every control with this key. A key that no control has changes
// nothing, apart from "GraphicsTab", which selects the page and its button caption.
void cLauncherWindow::ShowValue(const tString& asKey)
{
    // Setting a widget emits the same signal as a user's edit. Without the guard, a value shown in
    // answer to ValueChanged would be reported straight back to the launcher.
    cShowing showing(mbShowing);
    cLauncherValue value = cLauncherValue::Int(0);
    const bool bHave = mLauncher.GetValue(asKey, value);
    if (asKey == "GraphicsTab")
    {
        const bool bAdvanced = bHave && value.AsInt() != 0;
        gtk_stack_set_visible_child_name(GTK_STACK(mpGraphicsStack),
                                         bAdvanced ? "advanced" : "basic");
        gtk_button_set_label(GTK_BUTTON(mpAdvanced),
                             Text(bAdvanced ? "lblBasic" : "lblAdvanced").c_str());
        return;
    }
    for (cControl* pControl : mvControls)
    {
        if (pControl->msKey != asKey)
            continue;
        if (GTK_IS_COMBO_BOX(pControl->mpWidget))
        {
            int lActive = bHave ? value.AsInt() : -1;
            if (!pControl->mvValues.empty())
            {
                // Turns the value back into an item index: with {2, 1, 0} a value of 1 selects
                // item 1 and a value of 2 selects item 0. A value outside the list leaves -1,
                // which shows no selection.
                lActive = -1;
                for (size_t i = 0; bHave && i < pControl->mvValues.size(); ++i)
                    if (pControl->mvValues[i] == value.AsInt())
                        lActive = static_cast<int>(i);
            }
            gtk_combo_box_set_active(GTK_COMBO_BOX(pControl->mpWidget), lActive);
        }
        else if (GTK_IS_SPIN_BUTTON(pControl->mpWidget))
            gtk_spin_button_set_value(GTK_SPIN_BUTTON(pControl->mpWidget), value.AsFloat());
        else if (GTK_IS_TOGGLE_BUTTON(pControl->mpWidget))
            gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(pControl->mpWidget),
                                         bHave && value.AsInt() != 0);
    }
}

void cLauncherWindow::ControlChanged(cControl& aControl)
{
    if (mbShowing)
        return;
    GtkWidget* pWidget = aControl.mpWidget;
    if (GTK_IS_COMBO_BOX(pWidget))
    {
        const int lActive = gtk_combo_box_get_active(GTK_COMBO_BOX(pWidget));
        // -1 means that nothing is selected, so there is no value to report and no valid index
        // into mvValues.
        if (lActive < 0)
            return;
        const int lValue = aControl.mvValues.empty() ? lActive : aControl.mvValues[lActive];
        mLauncher.ValueChanged(aControl.msKey, cLauncherValue::Int(lValue));
    }
    else if (GTK_IS_SPIN_BUTTON(pWidget))
    {
        const double fValue = gtk_spin_button_get_value(GTK_SPIN_BUTTON(pWidget));
        // The number of decimals set in AddSpin decides the type. Rounding with lround, not
        // truncating, keeps a double just under 8 from becoming 7.
        const bool bFloat = gtk_spin_button_get_digits(GTK_SPIN_BUTTON(pWidget)) > 0;
        mLauncher.ValueChanged(aControl.msKey,
                               bFloat ? cLauncherValue::Float(static_cast<float>(fValue))
                                      : cLauncherValue::Int(static_cast<int>(std::lround(fValue))));
    }
    else if (GTK_IS_TOGGLE_BUTTON(pWidget))
        mLauncher.ValueChanged(
            aControl.msKey,
            cLauncherValue::Int(gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(pWidget)) ? 1 : 0));
}

// The signal brings the widget and the window but not the setting, so the cControl is fetched from
// the widget's "control" data. The other two handlers work the same way for their widget types.
void cLauncherWindow::OnComboChanged(GtkComboBox* apCombo, gpointer apData)
{
    auto* pControl = static_cast<cControl*>(g_object_get_data(G_OBJECT(apCombo), "control"));
    static_cast<cLauncherWindow*>(apData)->ControlChanged(*pControl);
}

void cLauncherWindow::OnToggled(GtkToggleButton* apButton, gpointer apData)
{
    auto* pControl = static_cast<cControl*>(g_object_get_data(G_OBJECT(apButton), "control"));
    static_cast<cLauncherWindow*>(apData)->ControlChanged(*pControl);
}

void cLauncherWindow::OnSpinChanged(GtkSpinButton* apSpin, gpointer apData)
{
    auto* pControl = static_cast<cControl*>(g_object_get_data(G_OBJECT(apSpin), "control"));
    static_cast<cLauncherWindow*>(apData)->ControlChanged(*pControl);
}

// On success the process id goes to the owner's callback, which may end the main loop; on failure
// the window stays open and the launcher's message is shown.
void cLauncherWindow::Launch()
{
    tString sMessage;
    pid_t lPid = 0;
    if (mLauncher.Launch(msGamePath, sMessage, &lPid))
    {
        if (mOnLaunched)
            mOnLaunched(lPid);
        return;
    }
    mAlert(sMessage);
}

// An alert appears only if the launcher left a message. Changed settings need no handling here,
// since they arrive through the value listener.
void cLauncherWindow::Detect()
{
    tString sMessage;
    mLauncher.Detect(mLauncher.GetRendererName(), sMessage);
    if (!sMessage.empty())
        mAlert(sMessage);
}

void cLauncherWindow::ShowAlert(GtkWindow* apParent, const tString& asCaption,
                                const tString& asText, const tString& asButton)
{
    // Before a language is loaded the texts are empty; the dialog still says what happened.
    GtkWidget* pDialog =
        gtk_message_dialog_new(apParent, GTK_DIALOG_MODAL, GTK_MESSAGE_WARNING, GTK_BUTTONS_NONE,
                               "%s", asCaption.empty() ? "Warning" : asCaption.c_str());
    gtk_dialog_add_button(GTK_DIALOG(pDialog), asButton.empty() ? "OK" : asButton.c_str(),
                          GTK_RESPONSE_OK);
    // The text is passed as an argument to "%s", so a percent sign in a message or path is printed
    // and not read as a format.
    gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(pDialog), "%s", asText.c_str());
    // Runs a nested main loop and returns only when the dialog is answered or closed. It does not
    // destroy the dialog, hence the call below.
    gtk_dialog_run(GTK_DIALOG(pDialog));
    gtk_widget_destroy(pDialog);
}
