// Watching the log from where the toast started, and timing the toast on unscaled time.
#include "editing/log_toast.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/core/type_registry.hpp"

namespace editing {

// Watches the log for lines containing `match` and shows the latest on a panel for `seconds` of
// unscaled time. start() puts the cursor nextLine_ at the current line count, so earlier lines
// raise no toast; update() reads on from there.
void LogToast::start() {
    nextLine_ = engine::log::lineCount();
    if (panel) panel->setActive(false);
}

void LogToast::update() {
    const auto& lines = engine::log::captured();
    const std::size_t first = engine::log::firstKept();
    // Line numbers run over the whole log, but `lines` starts at number `first`: with nextLine_ 90
    // and first 100, reading resumes at 100, index 0.
    for (std::size_t n = std::max(nextLine_, first); n < first + lines.size(); ++n) {
        const std::string& text = lines[n - first].text;
        if (match.empty() || text.find(match) == std::string::npos) continue;
        if (engine::Text* l = label.get()) l->setText(text);
        if (panel) panel->setActive(true);
        left_ = seconds;
    }
    nextLine_ = first + lines.size();
    if (left_ <= 0) return;
    left_ -= engine::Time::unscaledDeltaTime();
    if (left_ <= 0 && panel) panel->setActive(false);
}

void LogToast::describe(engine::TypeInfo<LogToast>& t) {
    t.field("match", &LogToast::match)
        .field("panel", &LogToast::panel)
        .field("label", &LogToast::label)
        .field("seconds", &LogToast::seconds);
}

}  // namespace editing
