#include "frame/CDodiro_QWDlg.h"

#include <chrono>
#include <thread>
#include <utility>

#include "app/RunningProgram.h"
#include "app/StringTable.h"
#include "cache/CacheCleaning.h"
#include "frame/CMenbanDlg.h"
#include "frame/CaptionLayout.h"
#include "frame/FrameCommands.h"
#include "frame/FramePort.h"
#include "frame/TrayMenu.h"
#include "gamepage/MyHtmlView.h"
#include "platform/system/Processes.h"
#include "platform/tray/TrayIcon.h"
#include "platform/window/PopupMenu.h"
#include "platform/window/Screen.h"
#include "platform/x11/GlobalHotkeys.h"
#include "platform/x11/X11Messages.h"
#include "uikit/CustomMessageBox.h"
#include "uikit/TouchButton.h"

namespace {

constexpr int kWindowIcon = 273;
constexpr auto kGameWindowGrace = std::chrono::milliseconds(50);

Point CentreOf(const Rect& rect) {
    return {rect.x + rect.width / 2, rect.y + rect.height / 2};
}

}  // namespace

class CDodiro_QWDlg::Port : public FramePort {
public:
    explicit Port(CDodiro_QWDlg& frame) : m_frame(frame) {}

    void DefaultSysCommand(int command) override;
    bool IsZoomed() const override;
    bool IsWindowVisible() const override;
    bool IsForegroundWindow() const override;
    void ShowWindow(bool show) override;
    void SetForegroundWindow() override;
    void SetWindowPos(const Rect& rect) override;
    Rect GetClientRect() const override;
    void SetFullScreen(bool on) override;
    void CenterWindow() override;
    Rect MonitorRect() const override;
    Rect WorkArea() const override;
    void UpdateWindow() override;
    void InvalidateRect(const Rect& rect) override;
    void SetTimer(int id, unsigned milliseconds) override;
    void KillTimer(int id) override;
    void EndDialog(int result) override;
    void MoveButton(int id, const Rect& rect) override;
    void ShowButton(int id, bool show) override;
    void MoveView(const Rect& rect) override;
    void RefreshView() override;
    void SetViewMuted(bool muted) override;
    void LeavePageFullScreen() override;
    void GiveKeyToPage() override;
    bool IsOwnDescendant(NativeWindowId window) const override;
    void SendGameWindowMessage(NativeWindowId window, long message, long wParam) override;
    void PauseForGameWindow() override;
    void RegisterHotkeys() override;
    void UnregisterHotkeys() override;
    void RemoveTrayIcon() override;
    bool TrayIconShown() const override;
    void ShowTrayMenu() override;
    bool Confirm(const std::string& caption, const std::string& text) override;
    void StartNewInstance() override;
    void StartCacheCleaning() override;
    void HideOverlay() override;

private:
    CDodiro_QWDlg& m_frame;
};

CDodiro_QWDlg::CDodiro_QWDlg(LoginStep login)
    : Dialog(DialogDescription{kRestoredFrameSize}),
      m_login(std::move(login)),
      m_port(std::make_unique<Port>(*this)),
      m_logic(*m_port, LoadResString(IDS_WINDOW_TITLE)),
      m_tray(std::make_unique<TrayIcon>()),
      m_overlay(std::make_unique<CMenbanDlg>()),
      m_view(std::make_unique<CMyHtmlView>()),
      m_hotkeys(std::make_unique<GlobalHotkeys>([this](int id) { m_logic.OnHotkey(id); })) {
    for (const CaptionButton& button : kCaptionButtons)
        m_buttons.push_back(std::make_unique<CTouchButton>(button.command));
}

CDodiro_QWDlg::~CDodiro_QWDlg() {
    m_worker.reset();
    m_port->RemoveTrayIcon();
}

const CTouchButton* CDodiro_QWDlg::Button(int id) const {
    return FindButton(id);
}

CTouchButton* CDodiro_QWDlg::FindButton(int id) const {
    for (const auto& button : m_buttons)
        if (button->GetDlgCtrlID() == id) return button.get();
    return nullptr;
}

void CDodiro_QWDlg::DoDataExchange() {
    for (const auto& button : m_buttons)
        BindControl(*button);
}

void CDodiro_QWDlg::OnInitDialog() {
    const std::string title = LoadResString(IDS_WINDOW_TITLE);
    SetWindowText(title);
    SetIcon(kWindowIcon);
    if (m_login) m_gameUrl = m_login();
    // The player left at the login: the client ends here, having shown nothing.
    if (m_gameUrl.empty()) {
        EndDialog(0);
        return;
    }

    m_tray->OnLeftButtonDown([this] { m_logic.OnTrayLeftButtonDown(); });
    m_tray->OnRightButtonUp([this] { m_logic.OnTrayRightButtonUp(); });
    m_tray->SetMenu(kTrayMenuItems, [this](int id) { OnCommand(id); });
    m_tray->Add(kWindowIcon, title);
    m_trayAdded = true;

    for (const CaptionButton& button : kCaptionButtons) {
        CTouchButton* control = FindButton(button.command);
        control->SetImages(button.normal, button.hover, button.pressed);
        if (button.toolTip != nullptr) control->SetToolTipText(button.toolTip);
    }
    m_caption.Load();

    m_view->Create(*ClientArea());
    m_view->Browser().OnFullScreen([this](bool entered) { m_logic.OnPageFullScreen(entered); });
    // Not drawn until its page has a document: drawn before, the view would hold up the whole
    // user interface while the web process fetches the page. It keeps its size meanwhile, for
    // the page's first script. Drawn, it takes the keyboard, so that the game starts with
    // Enter without a click into it first.
    m_view->Browser().SetDrawn(false);
    m_view->Browser().OnDocumentCommitted([this] {
        m_view->Browser().SetDrawn(true);
        m_view->Browser().Focus();
    });
    m_view->Navigate(m_gameUrl);

    m_messages = std::make_unique<WindowMessageReceiver>(
        NativeWindow(),
        [this](const WindowMessage& message) { m_logic.OnWindowMessage(message.message, message.wParam); });

    m_logic.OnInitDialog();

    m_overlay->Create(this);
}

void CDodiro_QWDlg::OnPaint(cairo_t* cr) {
    if (m_logic.IsFullScreen()) return;
    const Rect client = Dialog::GetClientRect();
    m_caption.Paint(cr, client.width);
    m_caption.PaintBelow(cr, {client.width, client.height});
}

void CDodiro_QWDlg::OnCommand(int id) {
    m_logic.OnCommand(id);
}

void CDodiro_QWDlg::OnSysCommand(int command) {
    m_logic.OnSysCommand(command);
}

void CDodiro_QWDlg::OnTimer(int id) {
    m_logic.OnTimer(id);
}

void CDodiro_QWDlg::OnSize(Size size) {
    m_logic.OnSize(size);
}

void CDodiro_QWDlg::OnActivate(bool active) {
    m_logic.OnActivate(active);
}

void CDodiro_QWDlg::OnLButtonDblClk(Point at) {
    if (at.y < kCaptionHeight) m_logic.OnLButtonDblClk();
}

HitTest CDodiro_QWDlg::OnHitTest(Point at) {
    return at.y < kCaptionHeight && m_logic.CaptionDrags() ? HitTest::Caption : HitTest::Client;
}

bool CDodiro_QWDlg::PreTranslateMessage(const KeyMessage& key) {
    return m_logic.PreTranslateMessage(key);
}

void CDodiro_QWDlg::Port::DefaultSysCommand(int command) {
    // Where the frame goes back to when it is restored: the placement before it was
    // zoomed, whatever the window manager made of the work-area fits in between.
    bool restoring = command == SC_RESTORE && m_frame.IsZoomed() && !m_frame.IsIconic();
    if (command == SC_MAXIMIZE && !m_frame.IsZoomed() && !m_frame.IsIconic())
        m_frame.m_restoredPlacement = m_frame.GetWindowRect();
    m_frame.Dialog::OnSysCommand(command);
    if (restoring && !m_frame.m_restoredPlacement.IsEmpty())
        m_frame.SetWindowPos(m_frame.m_restoredPlacement);
}

bool CDodiro_QWDlg::Port::IsZoomed() const {
    return m_frame.IsZoomed();
}

bool CDodiro_QWDlg::Port::IsWindowVisible() const {
    return m_frame.IsWindowVisible();
}

bool CDodiro_QWDlg::Port::IsForegroundWindow() const {
    return m_frame.IsForegroundWindow();
}

void CDodiro_QWDlg::Port::ShowWindow(bool show) {
    m_frame.ShowWindow(show);
}

void CDodiro_QWDlg::Port::SetForegroundWindow() {
    m_frame.SetForegroundWindow();
}

void CDodiro_QWDlg::Port::SetWindowPos(const Rect& rect) {
    m_frame.SetWindowPos(rect);
}

Rect CDodiro_QWDlg::Port::GetClientRect() const {
    return m_frame.GetClientRect();
}

void CDodiro_QWDlg::Port::SetFullScreen(bool on) {
    m_frame.SetFullScreen(on);
}

void CDodiro_QWDlg::Port::CenterWindow() {
    m_frame.CenterWindow(nullptr);
}

Rect CDodiro_QWDlg::Port::MonitorRect() const {
    return MonitorRectAt(CentreOf(m_frame.GetWindowRect()));
}

Rect CDodiro_QWDlg::Port::WorkArea() const {
    return WorkAreaAt(CentreOf(m_frame.GetWindowRect()));
}

void CDodiro_QWDlg::Port::UpdateWindow() {
    m_frame.Invalidate();
}

void CDodiro_QWDlg::Port::InvalidateRect(const Rect& rect) {
    m_frame.InvalidateRect(rect);
}

void CDodiro_QWDlg::Port::SetTimer(int id, unsigned milliseconds) {
    m_frame.SetTimer(id, milliseconds);
}

void CDodiro_QWDlg::Port::KillTimer(int id) {
    m_frame.KillTimer(id);
}

void CDodiro_QWDlg::Port::EndDialog(int result) {
    m_frame.EndDialog(result);
}

void CDodiro_QWDlg::Port::MoveButton(int id, const Rect& rect) {
    if (CTouchButton* button = m_frame.FindButton(id)) button->SetWindowPos(rect);
}

void CDodiro_QWDlg::Port::ShowButton(int id, bool show) {
    if (CTouchButton* button = m_frame.FindButton(id)) button->ShowWindow(show);
}

void CDodiro_QWDlg::Port::MoveView(const Rect& rect) {
    m_frame.m_view->MoveWindow(rect);
}

void CDodiro_QWDlg::Port::RefreshView() {
    m_frame.m_view->Refresh();
}

void CDodiro_QWDlg::Port::SetViewMuted(bool muted) {
    m_frame.m_view->Browser().SetMuted(muted);
}

void CDodiro_QWDlg::Port::LeavePageFullScreen() {
    m_frame.m_view->Browser().LeaveFullScreen();
}

void CDodiro_QWDlg::Port::GiveKeyToPage() {
    m_frame.DispatchKeyToFocus();
}

bool CDodiro_QWDlg::Port::IsOwnDescendant(NativeWindowId window) const {
    return m_frame.NativeWindow() != 0 && IsDescendantOf(window, m_frame.NativeWindow());
}

void CDodiro_QWDlg::Port::SendGameWindowMessage(NativeWindowId window, long message, long wParam) {
    SendWindowMessage(window, {message, wParam, 0});
}

void CDodiro_QWDlg::Port::PauseForGameWindow() {
    std::this_thread::sleep_for(kGameWindowGrace);
}

void CDodiro_QWDlg::Port::RegisterHotkeys() {
    // Keys another program holds stay with it; the buttons and the tray still work.
    m_frame.m_hotkeys->Register(kHotkeyFullScreen, VK_F11);
    m_frame.m_hotkeys->Register(kHotkeyBossKey, VK_F10);
    m_frame.m_hotkeys->Register(kHotkeyRefresh, VK_F5);
}

void CDodiro_QWDlg::Port::UnregisterHotkeys() {
    m_frame.m_hotkeys->UnregisterAll();
}

void CDodiro_QWDlg::Port::RemoveTrayIcon() {
    if (!m_frame.m_trayAdded) return;
    m_frame.m_tray->Remove();
    m_frame.m_trayAdded = false;
}

bool CDodiro_QWDlg::Port::TrayIconShown() const {
    return m_frame.m_trayAdded && m_frame.m_tray->IsShown();
}

void CDodiro_QWDlg::Port::ShowTrayMenu() {
    TrackPopupMenu(kTrayMenuItems, TrayMenuPlace(PointerPosition()),
                   [this](int id) { m_frame.OnCommand(id); });
}

bool CDodiro_QWDlg::Port::Confirm(const std::string& caption, const std::string& text) {
    CCustomMessageBox box(&m_frame);
    box.SetMessage(caption, text);
    return box.DoModal() == IDOK;
}

void CDodiro_QWDlg::Port::StartNewInstance() {
    // Not reported: the frame ends all the same.
    StartDetached({ThisProgram().path});
}

void CDodiro_QWDlg::Port::StartCacheCleaning() {
    m_frame.m_overlay->ShowOver(m_frame.GetWindowRect());
    m_frame.m_worker =
        std::make_unique<CacheCleaningWorker>([this](int command) { m_frame.OnCommand(command); });
}

void CDodiro_QWDlg::Port::HideOverlay() {
    m_frame.m_overlay->HideOverlay();
}
