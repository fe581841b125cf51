/*
 * Sends each line to the console and to the registered sinks, which sit in one list guarded by a
 * mutex. The Log functions differ only in the level they pass to Write. LogCapture is itself a
 * sink, registered from its constructor to its destructor.
 */
#include "engine/runtime/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {
struct Sinks {
    std::mutex mutex;
    std::vector<std::pair<int, Debug::Sink>> sinks;
    int next = 1;
    bool console = true;
};
// Built on first use, so logging already works while other static objects are being constructed.
Sinks& sinks() {
    static Sinks s;
    return s;
}
const char* prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
        default: return "";
    }
}
}  // namespace

void Debug::Log(std::string_view m) { Write(LogLevel::Info, m); }
void Debug::LogWarning(std::string_view m) { Write(LogLevel::Warning, m); }
void Debug::LogError(std::string_view m) { Write(LogLevel::Error, m); }

void Debug::Write(LogLevel level, std::string_view message) {
    // A string_view need not end in a null character, which the "%s" below relies on, and sinks
    // take a std::string.
    std::string text(message);
    std::vector<Sink> copy;
    {
        auto& s = sinks();
        std::lock_guard lock(s.mutex);
        if (s.console) std::fprintf(level == LogLevel::Info ? stdout : stderr, "%s%s\n", prefix(level), text.c_str());
        // Sinks are copied under the lock and called after it is released. A sink may then log or
        // add and remove sinks itself; calling it here would deadlock, as std::mutex is not
        // recursive.
        for (auto& [id, sink] : s.sinks) copy.push_back(sink);
    }
    for (auto& sink : copy) sink(level, text);
}

int Debug::AddSink(Sink sink) {
    auto& s = sinks();
    std::lock_guard lock(s.mutex);
    s.sinks.emplace_back(s.next, std::move(sink));
    return s.next++;
}

void Debug::RemoveSink(int id) {
    auto& s = sinks();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](auto& p) { return p.first == id; });
}

void Debug::SetConsoleEnabled(bool enabled) {
    auto& s = sinks();
    std::lock_guard lock(s.mutex);
    s.console = enabled;
}

LogCapture::LogCapture() {
    // The sink keeps a pointer to this object, so it must not be copied or moved, and the
    // destructor has to remove the sink.
    id_ = Debug::AddSink([this](LogLevel level, const std::string& text) { lines_.push_back({level, text}); });
}
LogCapture::~LogCapture() { Debug::RemoveSink(id_); }

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

// Counts lines, not occurrences: a line that holds the fragment twice adds one.
int LogCapture::Count(std::string_view fragment) const {
    int n = 0;
    for (auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

int LogCapture::ErrorCount() const {
    int n = 0;
    for (auto& l : lines_)
        if (l.level == LogLevel::Error) ++n;
    return n;
}

}  // namespace engine
