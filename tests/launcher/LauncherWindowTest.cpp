// The GTK window under the private X display: drawn and checked by its pixels, bound to the
// launcher's values both ways, and Launch starting a stand-in game. The program itself is
// run too: its command line, and the start without a window when ShowLauncher is off.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>

#include "LauncherFixture.h"
#include "LogCapture.h"
#include "gtk/LauncherWindow.h"
#include "resources/ConfigFile.h"

extern char** environ;

using namespace launchertest;

namespace
{
    bool GtkUp()
    {
        static const bool bUp = []
        {
            if (!gtk_init_check(nullptr, nullptr))
                return false;
            // Pictures are taken at once: no state change may still be fading in.
            g_object_set(gtk_settings_get_default(), "gtk-enable-animations", FALSE, nullptr);
            return true;
        }();
        return bUp;
    }

    void Pump()
    {
        for (int i = 0; i < 200 && gtk_events_pending(); ++i)
            gtk_main_iteration_do(FALSE);
    }

    // The window drawn into an image, as it shows on the screen.
    struct cPicture
    {
        explicit cPicture(GtkWidget* apWindow)
        {
            // A change shows after GTK's next layout and frame, which its frame clock runs
            // on a timer: the picture is taken once two drawings in a row agree.
            uint32_t lPrevious = 0;
            for (int i = 0; i < 50; ++i)
            {
                Pump();
                g_usleep(10000);
                Pump();
                if (mpSurface)
                    cairo_surface_destroy(mpSurface);
                Draw(apWindow);
                const uint32_t lNow = Hash(apWindow, apWindow);
                if (i > 0 && lNow == lPrevious)
                    break;
                lPrevious = lNow;
            }
        }
        void Draw(GtkWidget* apWindow)
        {
            mlWidth = gtk_widget_get_allocated_width(apWindow);
            mlHeight = gtk_widget_get_allocated_height(apWindow);
            mpSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, mlWidth, mlHeight);
            cairo_t* pCr = cairo_create(mpSurface);
            gtk_widget_draw(apWindow, pCr);
            cairo_destroy(pCr);
            cairo_surface_flush(mpSurface);
        }
        ~cPicture() { cairo_surface_destroy(mpSurface); }
        // Brightness 0-255 of a pixel.
        int Lum(int x, int y) const
        {
            const unsigned char* pData = cairo_image_surface_get_data(mpSurface);
            const uint32_t lPixel = *reinterpret_cast<const uint32_t*>(
                pData + y * cairo_image_surface_get_stride(mpSurface) + x * 4);
            return (((lPixel >> 16) & 255) + ((lPixel >> 8) & 255) + (lPixel & 255)) / 3;
        }
        // Pixels darker than 100 within a widget's area.
        int DarkPixels(GtkWidget* apWindow, GtkWidget* apWidget) const
        {
            int x = 0, y = 0;
            EXPECT_TRUE(gtk_widget_translate_coordinates(apWidget, apWindow, 0, 0, &x, &y));
            const int w = gtk_widget_get_allocated_width(apWidget);
            const int h = gtk_widget_get_allocated_height(apWidget);
            int lDark = 0;
            for (int j = std::max(0, y); j < std::min(mlHeight, y + h); ++j)
                for (int i = std::max(0, x); i < std::min(mlWidth, x + w); ++i)
                    lDark += Lum(i, j) < 100 ? 1 : 0;
            return lDark;
        }
        uint32_t Hash(GtkWidget* apWindow, GtkWidget* apWidget) const
        {
            int x = 0, y = 0;
            gtk_widget_translate_coordinates(apWidget, apWindow, 0, 0, &x, &y);
            uint32_t lHash = 2166136261u;
            for (int j = y; j < std::min(mlHeight, y + gtk_widget_get_allocated_height(apWidget));
                 ++j)
                for (int i = x; i < std::min(mlWidth, x + gtk_widget_get_allocated_width(apWidget));
                     ++i)
                    lHash = (lHash ^ static_cast<uint32_t>(Lum(i, j))) * 16777619u;
            return lHash;
        }
        cairo_surface_t* mpSurface = nullptr;
        int mlWidth = 0, mlHeight = 0;
    };

    class LauncherWindow : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_TRUE(GtkUp()) << "no X display for GTK (DISPLAY=" << getenv("DISPLAY") << ")";
            mFolder.reset(new cLauncherFolder());
            mpLauncher.reset(new cLauncher(mFolder->Platform()));
            ASSERT_TRUE(mFolder->Start(*mpLauncher)) << mpLauncher->GetError();
        }
        void TearDown() override
        {
            mpWindow.reset();
            Pump();
        }
        void Open(const std::string& asGame)
        {
            mpWindow.reset(new cLauncherWindow(*mpLauncher, asGame));
            mpWindow->SetAlert([this](const std::string& asText) { mvAlerts.push_back(asText); });
            gtk_widget_show(mpWindow->GetWindow());
            Pump();
        }

        vyrtest::LogCapture mLog;
        std::unique_ptr<cLauncherFolder> mFolder;
        std::unique_ptr<cLauncher> mpLauncher;
        std::unique_ptr<cLauncherWindow> mpWindow;
        std::vector<std::string> mvAlerts;
    };

    // Runs a program with extra environment; its exit status, or -1.
    int Run(const std::vector<std::string>& avArgs, const std::vector<std::string>& avEnv)
    {
        std::vector<char*> vArgv, vEnv;
        for (const std::string& sArg : avArgs)
            vArgv.push_back(const_cast<char*>(sArg.c_str()));
        vArgv.push_back(nullptr);
        std::vector<std::string> vEnvText(avEnv);
        for (char** p = environ; *p; ++p)
            vEnvText.push_back(*p);
        for (const std::string& sVar : vEnvText)
            vEnv.push_back(const_cast<char*>(sVar.c_str()));
        vEnv.push_back(nullptr);
        pid_t lPid = 0;
        if (posix_spawn(&lPid, vArgv[0], nullptr, nullptr, vArgv.data(), vEnv.data()) != 0)
            return -1;
        return vyrtest::WaitForChildOrKill(lPid, 60000);
    }
} // namespace

TEST_F(LauncherWindow, PictureShowsTheTabsAndTheLaunchButton)
{
    Open("/bin/true");
    GtkWidget* pWindow = mpWindow->GetWindow();
    cPicture picture(pWindow);
    ASSERT_GT(picture.mlWidth, 200);
    ASSERT_GT(picture.mlHeight, 150);
    // A light theme background with dark text on it.
    int lLight = 0, lDark = 0;
    for (int y = 0; y < picture.mlHeight; ++y)
        for (int x = 0; x < picture.mlWidth; ++x)
        {
            lLight += picture.Lum(x, y) > 200 ? 1 : 0;
            lDark += picture.Lum(x, y) < 100 ? 1 : 0;
        }
    const int lAll = picture.mlWidth * picture.mlHeight;
    EXPECT_GT(lLight, lAll / 2);
    EXPECT_GT(lDark, 50);
    // The Launch button carries its translated text.
    GtkWidget* pLaunch = mpWindow->Find("launch");
    ASSERT_NE(pLaunch, nullptr);
    EXPECT_STREQ(gtk_button_get_label(GTK_BUTTON(pLaunch)), "Launch");
    EXPECT_GT(picture.DarkPixels(pWindow, pLaunch), 10);
}

TEST_F(LauncherWindow, AdvancedButtonShowsTheOtherGraphicsPage)
{
    Open("/bin/true");
    GtkWidget* pWindow = mpWindow->GetWindow();
    GtkWidget* pAdvanced = mpWindow->Find("advanced");
    GtkWidget* pNotebook = mpWindow->Find("tabs");
    ASSERT_TRUE(pNotebook && GTK_IS_NOTEBOOK(pNotebook));
    gtk_notebook_set_current_page(GTK_NOTEBOOK(pNotebook), 1);
    const uint32_t lBasic = cPicture(pWindow).Hash(pWindow, pNotebook);
    gtk_button_clicked(GTK_BUTTON(pAdvanced));
    EXPECT_EQ(Value(*mpLauncher, "GraphicsTab").AsInt(), 1);
    const uint32_t lAdvanced = cPicture(pWindow).Hash(pWindow, pNotebook);
    EXPECT_NE(lBasic, lAdvanced);
    gtk_button_clicked(GTK_BUTTON(pAdvanced));
    EXPECT_EQ(cPicture(pWindow).Hash(pWindow, pNotebook), lBasic);
}

TEST_F(LauncherWindow, ControlsAndValuesFollowEachOther)
{
    Open("/bin/true");
    GtkWidget* pQuality = mpWindow->Find("Quality");
    GtkWidget* pParallax = mpWindow->Find("Parallax");
    ASSERT_NE(pQuality, nullptr);
    ASSERT_NE(pParallax, nullptr);
    EXPECT_EQ(gtk_combo_box_get_active(GTK_COMBO_BOX(pQuality)), 1);
    // Low from the list turns parallax off in the settings and in the window.
    gtk_combo_box_set_active(GTK_COMBO_BOX(pQuality), 0);
    EXPECT_EQ(Value(*mpLauncher, "Parallax").AsInt(), 0);
    EXPECT_FALSE(gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(pParallax)));
    EXPECT_FALSE(mpLauncher->GetMainConfig()->GetBool("Graphics", "ParallaxEnabled", true));
    // Parallax on by hand matches no preset: Custom.
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(pParallax), TRUE);
    EXPECT_EQ(gtk_combo_box_get_active(GTK_COMBO_BOX(pQuality)), 3);
    // Anisotropy keeps its fraction.
    gtk_spin_button_set_value(GTK_SPIN_BUTTON(mpWindow->Find("TextureAnisotropy")), 2.5);
    EXPECT_EQ(Value(*mpLauncher, "TextureAnisotropy").AsFloat(), 2.5f);
    // A language chosen renews the texts.
    gtk_combo_box_set_active(GTK_COMBO_BOX(mpWindow->Find("Language")), 0);
    EXPECT_STREQ(gtk_button_get_label(GTK_BUTTON(mpWindow->Find("launch"))), "Starten");
}

namespace
{
    // A launcher on the game's own data folder, as shipped, with the fake system parts and
    // their folder's private HOME.
    class cShippedLauncher
    {
    public:
        cShippedLauncher()
        {
            msOldDir = std::filesystem::current_path().string();
            std::filesystem::current_path(VYR_CONTENT_DIR);
            mpLauncher.reset(new cLauncher(mFakes.Platform()));
        }
        ~cShippedLauncher()
        {
            mpLauncher.reset();
            std::filesystem::current_path(msOldDir);
        }
        bool Start()
        {
            return mpLauncher->Start(L"config/main_init.cfg", L"launcher/launcher_settings_map.cfg",
                                     "launcher/launcher_card_database.cfg", false);
        }

        cLauncherFolder mFakes;
        std::string msOldDir;
        std::unique_ptr<cLauncher> mpLauncher;
    };

    std::string ActiveText(GtkWidget* apCombo)
    {
        gchar* pText = gtk_combo_box_text_get_active_text(GTK_COMBO_BOX_TEXT(apCombo));
        const std::string sText = pText ? pText : "";
        g_free(pText);
        return sText;
    }
} // namespace

// The SSAO resolution reads as the game's options read it: 0, the half-size buffer, is
// Medium and 1, the full size, High; the presets give each quality its own: the Medium
// preset Medium and the High preset High.
TEST(LauncherShipped, SsaoResolutionNamesEachValueAsTheGameDoes)
{
    ASSERT_TRUE(GtkUp()) << "no X display for GTK";
    cShippedLauncher shipped;
    ASSERT_TRUE(shipped.Start()) << shipped.mpLauncher->GetError();
    cLauncher& launcher = *shipped.mpLauncher;
    const std::string sMedium = launcher.Translate("Medium", "OptionsMenu");
    const std::string sHigh = launcher.Translate("High", "OptionsMenu");
    ASSERT_FALSE(sMedium.empty());
    ASSERT_FALSE(sHigh.empty());
    {
        cLauncherWindow window(launcher, "/bin/true");
        GtkWidget* pCombo = window.Find("SSAOResolution");
        ASSERT_NE(pCombo, nullptr);
        const struct
        {
            int mlValue;
            const std::string& msShown;
        } vValues[] = {{0, sMedium}, {1, sHigh}};
        for (const auto& value : vValues)
        {
            launcher.ValueChanged("SSAOResolution", cLauncherValue::Int(value.mlValue));
            EXPECT_EQ(ActiveText(pCombo), value.msShown) << value.mlValue;
        }
        // Chosen in the window, each name writes the value the game reads that way.
        for (const auto& value : vValues)
        {
            gtk_combo_box_set_active(GTK_COMBO_BOX(pCombo), value.mlValue == 0 ? 1 : 0);
            gtk_combo_box_set_active(GTK_COMBO_BOX(pCombo), value.mlValue);
            EXPECT_EQ(ActiveText(pCombo), value.msShown);
            EXPECT_EQ(launcher.GetMainConfig()->GetInt("Graphics", "SSAOResolution", -1),
                      value.mlValue);
        }
        // The presets, chosen by their names in the quality list.
        GtkWidget* pQuality = window.Find("Quality");
        ASSERT_NE(pQuality, nullptr);
        gtk_combo_box_set_active(GTK_COMBO_BOX(pQuality), 1);
        EXPECT_EQ(ActiveText(pCombo), sMedium);
        EXPECT_EQ(launcher.GetMainConfig()->GetInt("Graphics", "SSAOResolution", -1), 0);
        gtk_combo_box_set_active(GTK_COMBO_BOX(pQuality), 2);
        EXPECT_EQ(ActiveText(pCombo), sHigh);
        EXPECT_EQ(launcher.GetMainConfig()->GetInt("Graphics", "SSAOResolution", -1), 1);
    }
    Pump();
}

TEST_F(LauncherWindow, LaunchStartsTheGameProgram)
{
    const std::string sMarker = mFolder->File("started.txt");
    setenv("LAUNCHER_STANDIN_MARKER", sMarker.c_str(), 1);
    cLauncherPlatform real = LauncherLinux::CreatePlatform();
    cLauncherPlatform platform = mFolder->Platform();
    platform.mpGameStarter = real.mpGameStarter;
    mpLauncher.reset(new cLauncher(platform));
    ASSERT_TRUE(mFolder->Start(*mpLauncher));
    Open(VYR_LAUNCHER_STANDIN);
    pid_t lPid = -1;
    mpWindow->SetOnLaunched([&lPid](pid_t alPid) { lPid = alPid; });
    gtk_button_clicked(GTK_BUTTON(mpWindow->Find("launch")));
    ASSERT_GT(lPid, 0) << (mvAlerts.empty() ? "" : mvAlerts[0]);
    const int lStatus = vyrtest::WaitForChildOrKill(lPid, 10000);
    EXPECT_TRUE(WIFEXITED(lStatus) && WEXITSTATUS(lStatus) == 0) << lStatus;
    EXPECT_EQ(vyrtest::ReadFile(sMarker).rfind("argc=1 cwd=", 0), 0u);
    EXPECT_TRUE(vyrtest::FileExists(mFolder->UserSettings()));
    unsetenv("LAUNCHER_STANDIN_MARKER");
    mpWindow.reset();
    mpLauncher.reset();
    LauncherLinux::DestroyPlatform(real);
}

TEST_F(LauncherWindow, LaunchThatCannotStartSaysSoAndStaysOpen)
{
    Open(mFolder->File("no-game"));
    bool bLaunched = false;
    mpWindow->SetOnLaunched([&bLaunched](pid_t) { bLaunched = true; });
    gtk_button_clicked(GTK_BUTTON(mpWindow->Find("launch")));
    EXPECT_FALSE(bLaunched);
    EXPECT_EQ(mvAlerts, (std::vector<std::string>{"Could not start Morvane."}));
}

namespace
{
    struct cProgramRun
    {
        vyrtest::TempDir mDir;
        std::string Home() const { return mDir.File("home"); }
        std::string Marker() const { return mDir.File("started.txt"); }
        std::string UserSettings() const
        {
            return Home() + "/Library/Application Support/Kestrane/Morvane/Demo/main_settings.cfg";
        }
        int Run(std::vector<std::string> avArgs) const
        {
            avArgs.insert(avArgs.begin(), {VYR_LAUNCHER_PROGRAM, "--start-folder", VYR_CONTENT_DIR,
                                           "--game", VYR_LAUNCHER_STANDIN});
            // Under the sanitizer stage the program's leak check is off: at its exit a system
            // library it loaded (GL, sound) is already unloaded, so what that library kept
            // cannot be named or suppressed. The launcher's own code is leak-checked in this
            // process.
            return ::Run(avArgs, {"HOME=" + Home(), "LAUNCHER_STANDIN_MARKER=" + Marker(),
                                  "ASAN_OPTIONS=detect_leaks=0:intercept_tls_get_addr=0"});
        }
    };
} // namespace

TEST(LauncherProgram, LaunchCommandSavesAndStartsTheGame)
{
    cProgramRun run;
    std::filesystem::create_directories(run.Home());
    const int lStatus = run.Run({"set", "Gamma=1.3", "launch"});
    ASSERT_TRUE(WIFEXITED(lStatus)) << lStatus;
    EXPECT_EQ(WEXITSTATUS(lStatus), 0);
    for (int i = 0; i < 100 && !vyrtest::FileExists(run.Marker()); ++i)
        usleep(50000);
    EXPECT_NE(vyrtest::ReadFile(run.Marker()).find("cwd=" + std::string(VYR_CONTENT_DIR)),
              std::string::npos)
        << vyrtest::ReadFile(run.Marker());
    vyr::cConfigFile saved(vyrtest::W(run.UserSettings()));
    ASSERT_TRUE(saved.Load());
    EXPECT_EQ(saved.GetFloat("Graphics", "Gamma", 0), 1.3f);
}

TEST(LauncherProgram, ShowLauncherOffStartsTheGameWithoutAWindow)
{
    cProgramRun run;
    std::filesystem::create_directories(std::filesystem::path(run.UserSettings()).parent_path());
    vyrtest::WriteFile(run.UserSettings(), "<Main ShowLauncher=\"false\" />\n");
    const int lStatus = run.Run({});
    ASSERT_TRUE(WIFEXITED(lStatus)) << lStatus;
    EXPECT_EQ(WEXITSTATUS(lStatus), 0);
    for (int i = 0; i < 100 && !vyrtest::FileExists(run.Marker()); ++i)
        usleep(50000);
    EXPECT_TRUE(vyrtest::FileExists(run.Marker()));
}

TEST(LauncherProgram, BadCommandLineSaysHowToUseIt)
{
    cProgramRun run;
    const int lStatus = run.Run({"preset", "ultra"});
    ASSERT_TRUE(WIFEXITED(lStatus));
    EXPECT_EQ(WEXITSTATUS(lStatus), 2);
}
