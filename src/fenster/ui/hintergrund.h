// Work that can take longer runs beside the user-interface thread: the windows stay painted and
// timers run, a progress dialog with "Abbrechen" appears when the work takes noticeably long, and
// nothing else can be started meanwhile (clicks and keys outside the dialog are dropped, not kept
// for later).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <thread>

#include <QObject>
#include <QString>
#include <QTimer>

#include "core/arbeitsstand.h"

class QWidget;

// Work beside a window that keeps the window usable: the window shows the progress itself (every
// 30 ms while the work runs), may end the work early through the work state, and is told on the
// user-interface thread when the work has ended. One run at a time; the destructor ends a run and
// waits for it.
class Hintergrundlauf : public QObject {
  Q_OBJECT
 public:
  explicit Hintergrundlauf(QObject* eltern = nullptr);
  ~Hintergrundlauf() override;
  // Starts the work; false (and nothing starts) while a run is going.
  bool Starten(std::function<void(Arbeitsstand&)> arbeit);
  bool Laeuft() const { return faden_.joinable(); }
  // Asks the work to end soon; Beendet follows when it has.
  void Anhalten() { stand_.abbrechen = true; }
  const Arbeitsstand& Stand() const { return stand_; }

 signals:
  void Fortschritt();
  void Beendet();

 private:
  void Ende();
  Arbeitsstand stand_;
  std::thread faden_;
  std::atomic<bool> fertig_{false};
  QTimer takt_;
};

struct Fortschrittsanzeige {
  QString text;                                 // the dialog's text
  std::function<QString(std::int64_t)> zusatz;  // a second line from the progress count (optional)
  std::function<void(std::int64_t)> takt;       // called with the progress every 30 ms (optional)
  int verzoegerungMs = 250;                     // work that ends sooner shows no dialog
};

inline Fortschrittsanzeige NurText(const QString& text) {
  Fortschrittsanzeige a;
  a.text = text;
  return a;
}

// Runs `arbeit` on a thread of its own and returns when it has ended; the user-interface thread
// keeps processing events meanwhile, user input outside the dialog is dropped. The work reads
// `stand.abbrechen` and ends early when it is set (also set by the caller, for example when its
// window is closed).
void ImHintergrundAusfuehren(QWidget* eltern, const Fortschrittsanzeige& anzeige, Arbeitsstand& stand, const std::function<void()>& arbeit);

// Tests: called on the user-interface thread once the work of ImHintergrund has begun (before it
// can have ended); a test cancels the work or closes a window there. Empty: nothing.
void HintergrundBeobachten(std::function<void(Arbeitsstand&)> beobachter);

template <typename T>
T ImHintergrund(QWidget* eltern, const Fortschrittsanzeige& anzeige, Arbeitsstand& stand, const std::function<T()>& arbeit) {
  std::optional<T> ergebnis;
  ImHintergrundAusfuehren(eltern, anzeige, stand, [&] { ergebnis.emplace(arbeit()); });
  return std::move(*ergebnis);
}
