#include "frame/CDodiro_QWDlg.h"

#include <chrono>
#include <utility>

#include "app/RunningProgram.h"
#include "app/StringTable.h"
#include "cache/CacheCleaning.h"
#include "frame/CMenbanDlg.h"
#include "frame/CaptionLayout.h"
#include "frame/FrameCommands.h"
#include "gamepage/MyHtmlView.h"
#include "platform/system/Processes.h"
#include "platform/window/Screen.h"
#include "platform/x11/X11Messages.h"
#include "uikit/CustomMessageBox.h"
#include "uikit/TouchButton.h"

namespace {

constexpr int kWindowIcon = 273;
// Long enough for a game window to close its own way; one that takes longer hangs.
constexpr auto kGameWindowDeadline = std::chrono::milliseconds(1000);

Point CentreOf(const Rect& rect) {
    return {rect.x + rect.width / 2, rect.y + rect.height / 2};
}

}  // namespace

CDodiro_QWDlg::CDodiro_QWDlg(LoginStep login)
    : Dialog(DialogDescription{kRestoredFrameSize}),
      m_login(std::move(login)),
      m_trayAndKeys({[this] { m_logic.OnTrayLeftButtonDown(); }, [this] { m_logic.OnTrayRightButtonUp(); },
                     [this](int id) { OnCommand(id); }, [this](int id) { m_logic.OnHotkey(id); }}),
      m_logic({*this, *this, m_trayAndKeys, *this}, LoadResString(IDS_WINDOW_TITLE)),
      m_overlay(std::make_unique<CMenbanDlg>()),
      m_view(std::make_unique<CMyHtmlView>()) {
    for (const CaptionButton& button : kCaptionButtons)
        m_buttons.push_back(std::make_unique<CTouchButton>(button.command));
}

CDodiro_QWDlg::~CDodiro_QWDlg() {
    m_worker.reset();
    m_trayAndKeys.RemoveTrayIcon();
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

    m_trayAndKeys.AddTrayIcon(kWindowIcon, title);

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

void CDodiro_QWDlg::DefaultSysCommand(int command) {
    // Where the frame goes back to when it is restored: the placement before it was
    // zoomed, whatever the window manager made of the work-area fits in between.
    bool restoring = command == SC_RESTORE && IsZoomed() && !IsIconic();
    if (command == SC_MAXIMIZE && !IsZoomed() && !IsIconic()) m_restoredPlacement = GetWindowRect();
    Dialog::OnSysCommand(command);
    if (restoring && !m_restoredPlacement.IsEmpty()) SetWindowPos(m_restoredPlacement);
}

Rect CDodiro_QWDlg::MonitorRect() const {
    return MonitorRectAt(CentreOf(GetWindowRect()));
}

Rect CDodiro_QWDlg::WorkArea() const {
    return WorkAreaAt(CentreOf(GetWindowRect()));
}

void CDodiro_QWDlg::MoveButton(int id, const Rect& rect) {
    if (CTouchButton* button = FindButton(id)) button->SetWindowPos(rect);
}

void CDodiro_QWDlg::ShowButton(int id, bool show) {
    if (CTouchButton* button = FindButton(id)) button->ShowWindow(show);
}

void CDodiro_QWDlg::MoveView(const Rect& rect) {
    m_view->MoveWindow(rect);
}

void CDodiro_QWDlg::RefreshView() {
    m_view->Refresh();
}

void CDodiro_QWDlg::SetViewMuted(bool muted) {
    m_view->Browser().SetMuted(muted);
}

void CDodiro_QWDlg::LeavePageFullScreen() {
    m_view->Browser().LeaveFullScreen();
}

bool CDodiro_QWDlg::IsOwnDescendant(NativeWindowId window) const {
    return NativeWindow() != 0 && IsDescendantOf(window, NativeWindow());
}

void CDodiro_QWDlg::SendGameWindowMessage(NativeWindowId window, long message, long wParam) {
    SendWindowMessage(window, {message, wParam, 0});
}

void CDodiro_QWDlg::WhenGameWindowGone(NativeWindowId window, std::function<void()> then) {
    // Watched first, so that an end between the two is seen by the first look.
    m_gameWindowWatch = std::make_unique<WindowEndWatch>(window, [this] { m_gameWindowEnd.Look(); });
    m_gameWindowEnd.Await([this, window] { return IsOwnDescendant(window); }, std::move(then),
                          kGameWindowDeadline);
}

bool CDodiro_QWDlg::Confirm(const std::string& caption, const std::string& text) {
    CCustomMessageBox box(this);
    box.SetMessage(caption, text);
    return box.DoModal() == IDOK;
}

void CDodiro_QWDlg::StartNewInstance() {
    // Not reported: the frame ends all the same.
    StartDetached({ThisProgram().path});
}

void CDodiro_QWDlg::StartCacheCleaning() {
    m_overlay->ShowOver(GetWindowRect());
    m_worker = std::make_unique<CacheCleaningWorker>([this](int command) { OnCommand(command); });
}

void CDodiro_QWDlg::HideOverlay() {
    m_overlay->HideOverlay();
}
