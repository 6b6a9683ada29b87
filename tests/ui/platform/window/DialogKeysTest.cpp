#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/system/Toolkit.h"
#include "platform/window/ChildArea.h"
#include "support/RecordingDialog.h"
#include "support/Wait.h"
#include "support/XInput.h"

namespace {

using namespace std::chrono_literals;

// A dialog with a text entry that has the focus: the entry uses Enter (it activates) and
// letters, not Escape. A key filter, when given, is the dialog's PreTranslateMessage.
class EntryDialog : public RecordingDialog {
public:
    using Filter = std::function<bool(EntryDialog&, const KeyMessage&)>;
    explicit EntryDialog(Filter filter) : RecordingDialog({400, 120}), m_filter(std::move(filter)) {}

    std::string Text() const { return m_entry != nullptr ? gtk_entry_get_text(GTK_ENTRY(m_entry)) : ""; }
    using Dialog::DispatchKeyToFocus;

    int activations = 0;

protected:
    void OnInitDialog() override {
        m_entry = gtk_entry_new();
        ClientArea()->Place(m_entry, {20, 20, 300, 30});
        gtk_widget_show(m_entry);
        m_activate.Connect<void(GtkEntry*)>(m_entry, "activate", [this](GtkEntry*) { ++activations; });
        gtk_widget_grab_focus(m_entry);
    }
    bool PreTranslateMessage(const KeyMessage& message) override {
        return m_filter ? m_filter(*this, message) : false;
    }

private:
    Filter m_filter;
    GtkWidget* m_entry = nullptr;
    SignalConnections m_activate;
};

struct KeyCase {
    const char* name;
    EntryDialog::Filter filter;
    std::string text;
    int activations;
    int oks;
    int cancels;
};

void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name;
}

const KeyCase kCases[] = {
    // The entry takes Enter and the letters; only Escape, which it leaves, reaches the dialog.
    {"FocusedChildFirst", nullptr, "a bc", 1, 0, 1},
    // A filter that swallows Space, and hands Enter and Escape to the focused child alone,
    // as a window does whose page must see them.
    {"FilterSwallowsAndRoutes",
     [](EntryDialog& dialog, const KeyMessage& key) {
         if (key.key == VK_SPACE) return true;
         if (key.key == VK_RETURN || key.key == VK_ESCAPE) {
             dialog.DispatchKeyToFocus();
             return true;
         }
         return false;
     },
     "abc", 1, 0, 0},
};

class DialogKeys : public ::testing::TestWithParam<KeyCase> {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(InitToolkit()); }
};

TEST_P(DialogKeys, ReachTheFocusedChildBeforeTheDialog) {
    EntryDialog dialog(GetParam().filter);
    ASSERT_TRUE(dialog.ShowAt({200, 200}));
    ASSERT_TRUE(WaitUntil([&] { return Dialog::ActiveDialog() == &dialog; }));
    PressKeys({"a", "space", "b", "Return", "Escape", "c"});
    // The last key shows that every key before it has been dealt with.
    EXPECT_TRUE(WaitUntil([&] { return !dialog.Text().empty() && dialog.Text().back() == 'c'; }, 5s));
    EXPECT_EQ(dialog.Text(), GetParam().text);
    EXPECT_EQ(dialog.activations, GetParam().activations);
    EXPECT_EQ(dialog.oks, GetParam().oks);
    EXPECT_EQ(dialog.cancels, GetParam().cancels);
}

INSTANTIATE_TEST_SUITE_P(Cases, DialogKeys, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
