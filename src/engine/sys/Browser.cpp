#include "engine/sys/Browser.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace engine {

#ifdef __EMSCRIPTEN__
namespace {

// The data folder's side in the page. IDBFS does the copying; around it this keeps one copy at a time,
// reports what failed and prints a console line after each stored copy, which the browser tests wait for.
//
// IDBFS of this emscripten loses the errors of IndexedDB: its handlers read `this.error` inside arrow
// functions, and a transaction aborted for lack of space never completes, so FS.syncfs would never call
// back. The database's transactions are therefore watched for "abort" here, which is how a full IndexedDB
// (QuotaExceededError) shows itself.
// clang-format off
EM_JS(void, flagquiz_mount_data, (const char* path), {
  var folder = UTF8ToString(path);
  var state = {
    loaded: false,
    usable: true,
    syncing: false,
    again: false,
    reported: false,
    onAbort: null
  };
  Module["flagquizData"] = state;
  var fullText = "Your progress could not be saved: the browser's storage for Flag Quiz is full or turned off. " +
                 "Free some space in the browser's settings and keep playing; the game tries again at the next save.";
  var refusedText = "This browser does not let Flag Quiz store data, so your progress will be lost when the page closes.";
  var show = function(text) {
    if (typeof window !== "undefined" && typeof window.flagquizShowError === "function") {
      window.flagquizShowError(text);
    }
  };
  var describe = function(err) {
    if (!err) return "unknown error";
    if (err.name || err.message) return (err.name || "Error") + ": " + (err.message || "");
    return String(err);
  };
  var getDB = IDBFS.getDB;
  IDBFS.getDB = function(name, callback) {
    getDB(name, function(err, db) {
      if (db && !db.flagquizWatched) {
        db.flagquizWatched = true;
        var transaction = db.transaction;
        db.transaction = function() {
          var t = transaction.apply(db, arguments);
          t.addEventListener("abort", function() {
            var handler = state.onAbort;
            if (handler) handler(t.error || new Error("the transaction was aborted"));
          });
          return t;
        };
      }
      callback(err, db);
    });
  };

  var sync = function() {
    if (!state.usable) return;
    if (state.syncing) {
      state.again = true;
      return;
    }
    state.syncing = true;
    var finished = false;
    var finish = function(err) {
      if (finished) return;
      finished = true;
      state.syncing = false;
      state.onAbort = null;
      if (err) {
        console.error("flagquiz: the data folder could not be stored: " + describe(err));
        if (!state.reported) show(fullText);
        state.reported = true;
      } else {
        state.reported = false;
        console.log("flagquiz: data folder stored");
      }
      if (state.again) {
        state.again = false;
        sync();
      }
    };
    state.onAbort = finish;
    try {
      FS.syncfs(false, finish);
    } catch (e) {
      finish(e);
    }
  };
  state.sync = sync;

  var loaded = function(err) {
    if (state.loaded) return;
    state.onAbort = null;
    if (err) {
      state.usable = false;
      console.error("flagquiz: the stored data could not be read: " + describe(err));
      show(refusedText);
    } else {
      console.log("flagquiz: data folder loaded");
    }
    state.loaded = true;
  };
  if (typeof indexedDB === "undefined" || !indexedDB) {
    loaded(new Error("this browser has no IndexedDB"));
    return;
  }
  try {
    FS.mkdirTree(folder);
    FS.mount(IDBFS, {}, folder);
    state.onAbort = loaded;
    FS.syncfs(true, loaded);
  } catch (e) {
    loaded(e);
  }
});

EM_JS(int, flagquiz_data_loaded, (), {
  var state = Module["flagquizData"];
  return state && state.loaded ? 1 : 0;
});

EM_JS(void, flagquiz_sync_data, (), {
  var state = Module["flagquizData"];
  if (state && state.loaded) state.sync();
});

EM_JS(void, flagquiz_show_error, (const char* text), {
  var message = UTF8ToString(text);
  if (typeof window !== "undefined" && typeof window.flagquizShowError === "function") {
    window.flagquizShowError(message);
  } else {
    console.error("flagquiz: " + message);
  }
});

// A hidden probe padded by the page's safe-area insets gives them in CSS pixels; the part of each that covers
// the canvas is handed back as a fraction of the canvas's size. Side 0 is the left, then top, right, bottom.
EM_JS(double, flagquiz_safe_area_side, (int side), {
  if (typeof document === "undefined" || !document.body) return 0;
  var canvas = Module["canvas"];
  if (!canvas) return 0;
  var probe = document.getElementById("flagquiz-safe-area");
  if (!probe) {
    probe = document.createElement("div");
    probe.id = "flagquiz-safe-area";
    probe.style.cssText = "position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;pointer-events:none;" +
        "padding:env(safe-area-inset-top,0px) env(safe-area-inset-right,0px) env(safe-area-inset-bottom,0px) " +
        "env(safe-area-inset-left,0px)";
    document.body.appendChild(probe);
  }
  var style = window.getComputedStyle(probe);
  var box = canvas.getBoundingClientRect();
  if (!(box.width > 0 && box.height > 0)) return 0;
  var inset = [parseFloat(style.paddingLeft), parseFloat(style.paddingTop), parseFloat(style.paddingRight),
               parseFloat(style.paddingBottom)][side] || 0;
  var gap = [box.left, box.top, window.innerWidth - box.right, window.innerHeight - box.bottom][side];
  var size = side % 2 === 0 ? box.width : box.height;
  var covered = Math.max(0, inset - Math.max(0, gap));
  return Math.min(1, covered / size);
});

EM_JS(void, flagquiz_open_tab, (const char* url), {
  window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
});
// clang-format on

}  // namespace

bool Browser::IsBrowser() {
  return true;
}

void Browser::MountDataFolder(const std::filesystem::path& folder) {
  flagquiz_mount_data(folder.string().c_str());
}

bool Browser::DataFolderLoaded() {
  return flagquiz_data_loaded() != 0;
}

void Browser::SyncDataFolder() {
  flagquiz_sync_data();
}

void Browser::ShowError(const std::string& text) {
  flagquiz_show_error(text.c_str());
}

void Browser::OpenTab(const std::string& url) {
  flagquiz_open_tab(url.c_str());
}

Insets Browser::SafeAreaFractions() {
  auto side = [](int i) { return static_cast<float>(flagquiz_safe_area_side(i)); };
  return {side(0), side(1), side(2), side(3)};
}

namespace {

// A paused frame loop ends with whichever comes first, an event or its timer; a timer left from an earlier
// pause (ended by an event since) must not act on a later one, hence the pause's number.
struct FramePause {
  bool paused = false;
  std::uintptr_t number = 0;
  void (*due)() = nullptr;
};

FramePause& ThePause() {
  static FramePause pause;
  return pause;
}

void EndPause(void* number) {
  const FramePause& p = ThePause();
  if (!p.paused || reinterpret_cast<std::uintptr_t>(number) != p.number) return;
  if (p.due) {
    p.due();
  } else {
    Browser::ResumeFrames();
  }
}

}  // namespace

void Browser::PauseFrames(double ms, void (*due)()) {
  FramePause& p = ThePause();
  if (ms <= 0) return;
  if (!p.paused) {
    p.paused = true;
    emscripten_pause_main_loop();
  }
  p.due = due;
  ++p.number;
  emscripten_async_call(EndPause, reinterpret_cast<void*>(p.number), static_cast<int>(std::ceil(ms)));
}

void Browser::ResumeFrames() {
  FramePause& p = ThePause();
  if (!p.paused) return;
  p.paused = false;
  emscripten_resume_main_loop();
}

bool Browser::FramesPaused() {
  return ThePause().paused;
}

void Browser::ConsoleLine(const std::string& line) {
  // Standard output reaches the console through the page's print, one call per line.
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

#else

bool Browser::IsBrowser() {
  return false;
}
void Browser::MountDataFolder(const std::filesystem::path&) {}
bool Browser::DataFolderLoaded() {
  return true;
}
void Browser::SyncDataFolder() {}
void Browser::ShowError(const std::string&) {}
void Browser::OpenTab(const std::string&) {}
Insets Browser::SafeAreaFractions() {
  return {};
}
void Browser::PauseFrames(double, void (*)()) {}
void Browser::ResumeFrames() {}
bool Browser::FramesPaused() {
  return false;
}
void Browser::ConsoleLine(const std::string&) {}

#endif

}  // namespace engine
