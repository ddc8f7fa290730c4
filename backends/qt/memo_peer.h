// The memo peer: a plain-text editor that wraps at its width and shows no scroll bars.
#pragma once

#include <QFont>
#include <QPlainTextEdit>
#include <QString>
#include <QTextBlock>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backends/qt/control_peer_base.h"

namespace backends::qt {

class QtMemoPeer
    : public ControlPeerBase<platform::native::MemoPeer, ReportingWidget<QPlainTextEdit>> {
 public:
  QtMemoPeer(QWidget& parent, platform::native::ControlEvents& events);

  // CR LF, a lone CR and a lone LF each break a line.
  void setText(std::string_view text) override;
  // The same, letting go of the program's text before the editor builds its own.
  void takeText(std::string text) override;
  // Adds the line at the end of the document: what stands before it is not set anew.
  void appendLine(std::string_view line) override;
  // Removes only that paragraph when the text is its lines, each paragraph one line.
  void deleteLine(int index) override;
  std::string text() const override;
  const platform::MemoLines& lines() const override;
  void setWordWrap(bool wordWrap) override;
  void setReadOnly(bool readOnly) override;

  QPlainTextEdit* editor() const { return get(); }

 private:
  // What the editor's layout of its text depends on. The lines laid out are kept while
  // these stay the same.
  struct LayoutInputs {
    const void* document = nullptr;
    unsigned long long contentChanges = 0;
    int width = 0;
    QFont font;
    int lineWrapMode = 0;
    int wordWrapMode = 0;
    qreal devicePixelRatio = 0;
    int dpiX = 0;
    int dpiY = 0;
    bool operator==(const LayoutInputs&) const = default;
  };
  LayoutInputs layoutInputs() const;
  void setParagraphs(const QString& paragraphs);
  // Appends the lines of the paragraphs from `from` to the end. True when each of them is
  // one line that is the paragraph as it stands.
  bool appendLaidOutLines(QTextBlock from, platform::MemoLines& result) const;
  // The most characters that a paragraph of printable characters may have and surely be one
  // line, so that it need not be laid out: from the layout's width and the font's widest
  // character.
  qsizetype surelyOneLine() const;

  // True while setText fills the editor, so that only the user's edits are reported.
  bool settingText_ = false;
  // Set while the program puts its own text, in the code page already, into the editor.
  std::shared_ptr<bool> programText_;
  // Every change of the editor's text, by the program or by the user.
  unsigned long long contentChanges_ = 0;
  mutable std::optional<LayoutInputs> laidOutFor_;
  mutable platform::MemoLines lines_;
  // With lines_ laid out: every paragraph before the last is one line that is its text.
  mutable bool paragraphsAreLines_ = false;
  // The widest advance of a printable character in that font.
  mutable QFont measuredFont_;
  mutable qreal widestAdvance_ = 0;
};

}  // namespace backends::qt
