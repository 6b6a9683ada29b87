// tolvin-embed-host: a window of another program, as the embedded mode sees it. It
// keeps a 30-pixel band of its own at the top of its host area, starts the client
// in the embedded mode inside that area and drives it: layout 0 and 1, refresh and
// close from the band or the menu, or as lines on standard input ("layout 0",
// "layout 1", "refresh", "close", "quit").
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/x11/X11Messages.h"

namespace {

// Message numbers that must agree with the client's: kAttach comes in from it, the other three go
// out. The sums give 3025, 3026 and 3027.
constexpr long kClose = 0x0010;
constexpr long kAttach = 0x0400 + 2001;
constexpr long kRefresh = 0x0400 + 2002;
constexpr long kLayout = 0x0400 + 2003;
constexpr int kBand = 30;

// State shared by the GTK callbacks, which hold plain pointers to it; it must therefore outlive
// the main loop, as the local in main does.
struct Host {
    std::string client = TOLVIN_CLIENT_PATH;
    std::string gameUrl;
    GtkWidget* window = nullptr;
    GtkWidget* area = nullptr;
    // Zero until the end of Build, when the area has its X window.
    NativeWindowId areaId = 0;
    // The attached game window, or 0 when there is none; the send paths check it first.
    NativeWindowId game = 0;
    // The last layout asked for, kept even while no game window is attached.
    long layout = 0;
    // Set once our window is being destroyed; the client's exit then ends the main loop.
    bool quitting = false;
};

void Say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    // Flushed line by line, so a program reading through a pipe sees the answer at once.
    std::fflush(stdout);
}

void SendLayout(Host& host) {
    // With no game window nothing is sent, and the stored layout waits for OnMessage to deliver
    // it.
    if (host.game != 0) SendWindowMessage(host.game, WindowMessage{kLayout, host.layout, 0});
}

// The common end of the buttons, the menu and standard input, so all three behave alike. An empty
// line is ignored; other unknown text is reported.
void Command(Host& host, const std::string& command) {
    if (command == "layout 0" || command == "layout 1") {
        host.layout = command == "layout 1" ? 1 : 0;
        SendLayout(host);
    } else if (command == "refresh") {
        if (host.game != 0) SendWindowMessage(host.game, WindowMessage{kRefresh, 0, 0});
    } else if (command == "close") {
        if (host.game != 0) SendWindowMessage(host.game, WindowMessage{kClose, 0, 0});
        // Forgotten without waiting for an answer, so further commands send nothing until a window
        // attaches again. A quit after this also ends the main loop without waiting for the client
        // to exit.
        host.game = 0;
    } else if (command == "quit") {
        // Takes the same path as closing the window: the "destroy" handler decides when the main
        // loop ends.
        gtk_widget_destroy(host.window);
    } else if (!command.empty()) {
        Say("unknown command: " + command);
    }
}

void OnMessage(Host& host, const WindowMessage& message) {
    if (message.message != kAttach) return;
    // The announcement carries the sender's window id in wParam.
    auto game = static_cast<NativeWindowId>(message.wParam);
    // Only a window that really lives inside ours is taken as our game window.
    if (!IsDescendantOf(game, host.areaId)) {
        Say("ignored an announcement from window " + std::to_string(game));
        return;
    }
    host.game = game;
    Say("attached " + std::to_string(game));
    // Brings the new window up to date: a "layout 1" given before it attached takes effect here.
    SendLayout(host);
}

// Starts the client with the area's window id on its command line, so Build must have filled
// areaId. If the start fails the host stays open with no game, and closing it quits directly.
void StartClient(Host& host) {
    std::string frame = "-frameWnd=" + std::to_string(host.areaId);
    std::string url = "-gameurl=" + host.gameUrl;
    // The pointers borrow from the strings above, which live until the spawn call returns; the
    // null ends the list.
    const char* argv[] = {host.client.c_str(), frame.c_str(), url.c_str(), nullptr};
    GPid pid = 0;
    GError* error = nullptr;
    // Without G_SPAWN_DO_NOT_REAP_CHILD, GLib would reap the process itself and the watch below
    // could not learn its exit status.
    if (!g_spawn_async(nullptr, const_cast<char**>(argv), nullptr, G_SPAWN_DO_NOT_REAP_CHILD, nullptr,
                       nullptr, &pid, &error)) {
        Say(std::string("cannot start the client: ") + error->message);
        g_error_free(error);
        return;
    }
    g_child_watch_add(
        pid,
        [](GPid child, gint status, gpointer data) {
            auto* host = static_cast<Host*>(data);
            Say("client exited " +
                std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)));
            g_spawn_close_pid(child);
            // The window died with its process, so its id must not be used any more.
            host->game = 0;
            // The second half of the shutdown begun in the "destroy" handler, which left the loop
            // running for this moment.
            if (host->quitting) gtk_main_quit();
        },
        &host);
}

GtkWidget* Button(Host& host, const char* label, const char* command) {
    GtkWidget* button = gtk_button_new_with_label(label);
    // Stores the bare pointer, not a copy, so `command` must outlive the button; the callers pass
    // string literals.
    g_object_set_data(G_OBJECT(button), "command", const_cast<char*>(command));
    g_signal_connect(button, "clicked", G_CALLBACK(+[](GtkButton* b, gpointer data) {
                         Command(*static_cast<Host*>(data),
                                 static_cast<const char*>(g_object_get_data(G_OBJECT(b), "command")));
                     }),
                     &host);
    return button;
}

// Works as Button does, but menu items report through "activate", which the keyboard raises too.
GtkWidget* MenuItem(Host& host, const char* label, const char* command) {
    GtkWidget* item = gtk_menu_item_new_with_label(label);
    g_object_set_data(G_OBJECT(item), "command", const_cast<char*>(command));
    g_signal_connect(item, "activate", G_CALLBACK(+[](GtkMenuItem* i, gpointer data) {
                         Command(*static_cast<Host*>(data),
                                 static_cast<const char*>(g_object_get_data(G_OBJECT(i), "command")));
                     }),
                     &host);
    return item;
}

// Builds the widgets, connects the signals and shows the window. Must run before the message
// receiver, ReadCommands and StartClient, as they rely on the window or its area id.
void Build(Host& host) {
    host.window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(host.window), "tolvin-embed-host");
    gtk_window_set_default_size(GTK_WINDOW(host.window), 1000, 640);

    GtkCssProvider* css = gtk_css_provider_new();
    gtk_css_provider_load_from_data(css,
                                    "#host-area { background: #1d1e22; }"
                                    "#band { background: #3f9e82; padding: 0 8px; }"
                                    "#band > label { color: #f3efe4; }"
                                    "#band button { min-height: 0; padding: 1px 10px; margin: 3px 0; }",
                                    -1, nullptr);
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(css),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    // The screen holds its own reference, so the styles stay in force.
    g_object_unref(css);

    GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_container_add(GTK_CONTAINER(host.window), column);

    // The menu stays outside the host area, so it is reachable in layout 1 too.
    GtkWidget* menuBar = gtk_menu_bar_new();
    GtkWidget* gameMenu = gtk_menu_new();
    GtkWidget* gameItem = gtk_menu_item_new_with_label("Game");
    gtk_menu_item_set_submenu(GTK_MENU_ITEM(gameItem), gameMenu);
    gtk_menu_shell_append(GTK_MENU_SHELL(gameMenu), MenuItem(host, "Layout 0 (below the band)", "layout 0"));
    gtk_menu_shell_append(GTK_MENU_SHELL(gameMenu), MenuItem(host, "Layout 1 (whole area)", "layout 1"));
    gtk_menu_shell_append(GTK_MENU_SHELL(gameMenu), MenuItem(host, "Refresh", "refresh"));
    gtk_menu_shell_append(GTK_MENU_SHELL(gameMenu), MenuItem(host, "Close the game", "close"));
    gtk_menu_shell_append(GTK_MENU_SHELL(menuBar), gameItem);
    gtk_box_pack_start(GTK_BOX(column), menuBar, FALSE, FALSE, 0);

    // The host area: a native X window whose id the client gets, band on top.
    host.area = gtk_event_box_new();
    gtk_widget_set_name(host.area, "host-area");
    gtk_box_pack_start(GTK_BOX(column), host.area, TRUE, TRUE, 0);
    GtkWidget* areaColumn = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_container_add(GTK_CONTAINER(host.area), areaColumn);
    GtkWidget* band = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
    gtk_widget_set_name(band, "band");
    // A minimum height; -1 leaves the width to the layout.
    gtk_widget_set_size_request(band, -1, kBand);
    gtk_box_pack_start(GTK_BOX(band), gtk_label_new("host band"), FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(band), Button(host, "Layout 0", "layout 0"), FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(band), Button(host, "Layout 1", "layout 1"), FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(band), Button(host, "Refresh", "refresh"), FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(band), Button(host, "Close", "close"), FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(areaColumn), band, FALSE, FALSE, 0);

    // Repeats the current layout whenever the area is given a size, so the game window hears of a
    // resize. The calls made before a game attaches do nothing.
    g_signal_connect(host.area, "size-allocate", G_CALLBACK(+[](GtkWidget*, GdkRectangle*, gpointer data) {
                         SendLayout(*static_cast<Host*>(data));
                     }),
                     &host);
    g_signal_connect(host.window, "delete-event",
                     G_CALLBACK(+[](GtkWidget* w, GdkEvent*, gpointer) -> gboolean {
                         gtk_widget_destroy(w);
                         // TRUE stops GTK's default handler, which would destroy the window a
                         // second time.
                         return TRUE;
                     }),
                     nullptr);
    g_signal_connect(host.window, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer data) {
                         auto* host = static_cast<Host*>(data);
                         // Set before the branch, so the child watch finds it however soon the
                         // client exits.
                         host->quitting = true;
                         // With no game attached there is nothing to wait for. Otherwise the loop
                         // runs on until the client's exit is reported.
                         if (host->game == 0) {
                             gtk_main_quit();
                             return;
                         }
                         // The game window goes with ours; tell the client first.
                         SendWindowMessage(host->game, WindowMessage{kClose, 0, 0});
                     }),
                     &host);
    gtk_widget_show_all(host.window);
    // Possible only after gtk_widget_show_all, since a widget has no GDK window until it is
    // realized.
    host.areaId = GDK_WINDOW_XID(gtk_widget_get_window(host.area));
}

// Reads standard input from the main loop, so commands run on the GTK thread and need no locking.
void ReadCommands(Host& host) {
    GIOChannel* input = g_io_channel_unix_new(0);
    g_io_add_watch(
        input, GIOCondition(G_IO_IN | G_IO_HUP),
        +[](GIOChannel* channel, GIOCondition, gpointer data) -> gboolean {
            gchar* line = nullptr;
            // End of input or an error removes the watch; the window stays open and the buttons
            // still work.
            if (g_io_channel_read_line(channel, &line, nullptr, nullptr, nullptr) != G_IO_STATUS_NORMAL)
                return FALSE;
            // g_strstrip trims in place, newline included, and returns the same pointer, so the
            // text is copied before the line is freed.
            std::string command = g_strstrip(line);
            g_free(line);
            Command(*static_cast<Host*>(data), command);
            return TRUE;
        },
        &host);
    // The watch keeps its own reference to the channel.
    g_io_channel_unref(input);
}

}  // namespace

int main(int argc, char** argv) {
    Host host;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--client") == 0 && i + 1 < argc) {
            host.client = argv[++i];
        } else if (argv[i][0] != '-' && host.gameUrl.empty()) {
            host.gameUrl = argv[i];
        } else {
            std::fprintf(stderr, "usage: tolvin-embed-host [--client PATH] GAME-URL\n");
            return 2;
        }
    }
    if (host.gameUrl.empty()) host.gameUrl = "http://127.0.0.1:8910/play_gamecode?server=1&gamecode=tolvin";
    // Must come before gtk_init_check: the embedding passes X window ids, which other GDK backends
    // do not have.
    gdk_set_allowed_backends("x11");
    if (!gtk_init_check(&argc, &argv)) {
        std::fprintf(stderr, "tolvin-embed-host: cannot open the X display\n");
        return 1;
    }
    Build(host);
    // Listening before StartClient, so the client's announcement cannot arrive ahead of its
    // receiver.
    WindowMessageReceiver receiver(host.areaId,
                                   [&host](const WindowMessage& message) { OnMessage(host, message); });
    ReadCommands(host);
    StartClient(host);
    gtk_main();
    return 0;
}
