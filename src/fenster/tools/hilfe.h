// The help: a topic per window, the contents, the full-text search, and F1.
#pragma once

#include <vector>

#include <QMainWindow>
#include <QUrl>

#include "ui/hilfedienst.h"

class QHelpEngine;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTabWidget;
class QTextBrowser;
class QWidget;

// The help window: contents, full-text search and the page of a topic, from the help collection
// built beside the program.
class HilfeFenster : public QMainWindow {
 public:
  HilfeFenster();
  void Thema(int thema);
  void Suche();
  QHelpEngine* Engine() const { return engine_; }
  QUrl Seite() const;
  int Reiter() const;             // 0 contents, 1 search
  QString InhaltEintrag() const;  // the title selected in the contents tree
  // The pages that hold the word (also inside longer words, any letter case), most places first.
  QList<QUrl> Suchen(const QString& begriff);
  QLineEdit* Suchfeld() const { return suchfeld_; }
  QListWidget* Treffer() const { return treffer_; }

 private:
  struct Seitentext {
    QUrl url;
    QString titel, text;
  };
  const std::vector<Seitentext>& Seiten();  // read once
  void TrefferZeigen(QListWidgetItem* eintrag);
  void Zeigen();
  void InhaltFolgen(const QUrl& seite);  // selects the page in the contents tree
  QHelpEngine* engine_;
  QTextBrowser* browser_;
  QTabWidget* reiter_;
  QLineEdit* suchfeld_ = nullptr;
  QListWidget* treffer_ = nullptr;
  std::vector<Seitentext> seiten_;
};

// Installs the help window as the program's help service.
void HilfeFensterAnmelden();
