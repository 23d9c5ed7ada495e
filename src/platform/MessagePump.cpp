/*
 * Keeps a process-wide table of callbacks and runs each one in order of registration when the pump
 * asks. The table is locked only for lookups and changes, not while a callback runs, so a callback
 * may add or remove sources, itself included.
 */
#include "platform/MessagePump.h"

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {
namespace {

struct Sources {
  std::mutex mutex;
  int nextId = 1;
  std::map<int, std::shared_ptr<PumpSource>> byId;
};

Sources& TheSources() {
  static Sources* sources = new Sources;
  return *sources;
}

}  // namespace

int AddPumpSource(PumpSource source) {
  Sources& sources = TheSources();
  const std::lock_guard lock(sources.mutex);
  const int id = sources.nextId++;
  sources.byId.emplace(id, std::make_shared<PumpSource>(std::move(source)));
  return id;
}

void RemovePumpSource(int id) {
  Sources& sources = TheSources();
  const std::lock_guard lock(sources.mutex);
  sources.byId.erase(id);
}

void RunPumpSources() {
  // A source that pumps messages itself must not run the sources again underneath.
  thread_local bool running = false;
  if (running) return;
  running = true;
  struct Reset {
    ~Reset() { running = false; }
  } reset;
  Sources& sources = TheSources();
  std::vector<int> ids;
  {
    const std::lock_guard lock(sources.mutex);
    for (const auto& entry : sources.byId) ids.push_back(entry.first);
  }
  // Sources added during this pass are not in `ids` and wait for the next one.
  for (const int id : ids) {
    // This shared reference keeps the callback alive if it removes itself while running.
    std::shared_ptr<PumpSource> source;
    {
      // Looked up again: an earlier source may have removed this one.
      const std::lock_guard lock(sources.mutex);
      const auto found = sources.byId.find(id);
      if (found != sources.byId.end()) source = found->second;
    }
    if (source && *source) (*source)();
  }
}

}  // namespace platform
