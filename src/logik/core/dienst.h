// A service of the program (message boxes, file dialogs, the desktop, the help) as one object in use
// at a time: the program's own implementation, or what a test puts in its place.
#pragma once

template <class Schnittstelle>
class Dienststelle {
 public:
  explicit Dienststelle(Schnittstelle& vorgabe) : vorgabe_(vorgabe), aktuell_(&vorgabe) {}
  Schnittstelle& operator()() const { return *aktuell_; }
  // Puts `neu` in use (nullptr: the program's own again); returns the one in use before.
  Schnittstelle* Setzen(Schnittstelle* neu) {
    Schnittstelle* vorher = aktuell_;
    aktuell_ = neu ? neu : &vorgabe_;
    return vorher;
  }

 private:
  Schnittstelle& vorgabe_;
  Schnittstelle* aktuell_;
};
