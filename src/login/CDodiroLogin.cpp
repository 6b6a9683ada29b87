#include "login/CDodiroLogin.h"

#include <utility>

#include "app/RunningProgram.h"
#include "app/StringTable.h"
#include "cache/CacheCleaning.h"
#include "install/FirstStartInstall.h"
#include "login/ExitConfirmation.h"
#include "login/LoginPopupDlg.h"
#include "login/VersionText.h"
#include "uikit/PngImage.h"

namespace {

constexpr int kSkinImage = 319;

void KeepForTheProcess(std::unique_ptr<CacheMonitor> monitor) {
    // Released when the process ends normally: the monitor then stops and is joined.
    static std::unique_ptr<CacheMonitor> kept;
    kept = std::move(monitor);
}

}  // namespace

CDodiroLogin::CDodiroLogin() : CDodiroLogin(LoginShellStartup{}) {}

CDodiroLogin::CDodiroLogin(LoginShellStartup startup)
    : Dialog(DialogDescription{{1176, 684}, true}), m_startup(std::move(startup)) {}

CDodiroLogin::~CDodiroLogin() = default;

void CDodiroLogin::OnInitDialog() {
    auto monitor = std::make_unique<CacheMonitor>();
    if (m_startup.keepCacheMonitor)
        m_startup.keepCacheMonitor(std::move(monitor));
    else
        KeepForTheProcess(std::move(monitor));
    SetWindowText(LoadResString(IDS_WINDOW_TITLE));

    // The login page's request goes out first: the form starts loading it, hidden, while
    // the skin is decoded and the installation runs. Nothing shows before both are done.
    m_loginForm = std::make_unique<CLoginPopupDlg>(this);
    m_loginForm->Create(this);

    DrawSkin();
    CenterWindow(nullptr);

    if (m_startup.install)
        m_startup.install();
    else
        RunFirstStartInstall();
    m_loginForm->PlaceOverShell();
}

void CDodiroLogin::DrawSkin() {
    // The drawing for the screen's scale, with the version drawn into it at that scale.
    m_skin = LoadPngImage(kSkinImage, ScaleFactor());
    if (m_skin == nullptr) return;
    const Size size = ImageSize(m_skin.get());
    m_skinWidth = size.width;
    m_skinHeight = size.height;
    SetWindowSize(size);
    // The version is part of the picture, where the player sees it.
    CairoContext cr(cairo_create(m_skin.get()));
    DrawVersionText(cr.get(), ThisProgram().version, size);
    cr.reset();
    cairo_surface_flush(m_skin.get());
    SetShapeFromAlpha(m_skin.get());
}

void CDodiroLogin::OnScaleChanged() {
    DrawSkin();
}

void CDodiroLogin::OnPaint(cairo_t* cr) {
    if (m_skin == nullptr) return;
    cairo_set_source_surface(cr, m_skin.get(), 0, 0);
    cairo_paint(cr);
}

void CDodiroLogin::OnSysCommand(int command) {
    if (command != SC_CLOSE) {
        Dialog::OnSysCommand(command);
        return;
    }
    AskToLeave();
}

void CDodiroLogin::AskToLeave() {
    if (m_asking) return;
    m_asking = true;
    const bool leave = ConfirmExit();
    m_asking = false;
    const std::string handedOver = std::exchange(m_waitingGameUrl, {});
    if (leave)
        EndLogin({});
    else if (!handedOver.empty())
        EndLogin(handedOver);
}

void CDodiroLogin::OnWindowPosChanged() {
    if (m_loginForm != nullptr && IsWindowVisible()) m_loginForm->PlaceOverShell();
}

void CDodiroLogin::EndLogin(const std::string& gameUrl) {
    if (m_asking && !gameUrl.empty()) {
        m_waitingGameUrl = gameUrl;
        return;
    }
    m_gameUrl = gameUrl;
    // The form goes out of sight with the shell.
    if (m_loginForm != nullptr) m_loginForm->ShowWindow(false);
    EndDialog(0);
}
