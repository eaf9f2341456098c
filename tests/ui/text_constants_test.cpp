/*
 * Checks the localized text constants, each of which reads through the installed Qt translators
 * with its own key and an English default. kConstants pairs every constant with the key it must
 * ask for, and kTextsOfDialogsAndStatusLines pins some defaults character for character.
 * KeyTranslator records every lookup it receives and answers only the keys it was built with, so a
 * test sees both what was asked and what came back. The scoped Installed helper puts it in place
 * for a block; reading again after the block shows that the defaults return once it is removed.
 */
#include "ui/text_constants.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTranslator>
#include <map>
#include <set>

#include "framework/localized.h"

namespace {

// Pairs a lookup key, written as context, a dot and disambiguation, with the function that reads
// the constant; EachLooksUpItsOwnKey matches the key against what KeyTranslator records.
struct Constant {
  const char* key;
  // Plain function pointer, so each row can be called with no object.
  QString (*read)();
};

// Every constant with its key.
const Constant kConstants[] = {
    {"App.kAbout", &AppText::kAbout},
    {"App.kCopy", &AppText::kCopy},
    {"App.kCut", &AppText::kCut},
    {"App.kDatei", &AppText::kFile},
    {"App.kEdit", &AppText::kEdit},
    {"App.kEditClear", &AppText::kEditClear},
    {"App.kHelpManual", &AppText::kHelpManual},
    {"App.kHilfe", &AppText::kHelp},
    {"App.kOeffnen", &AppText::kOpen},
    {"App.kPaste", &AppText::kPaste},
    {"App.kSelectAll", &AppText::kSelectAll},
    {"App.kSpeichern", &AppText::kSave},
    {"App.KUndo", &AppText::kUndo},
    {"App.kSpeichernAls", &AppText::kSaveAs},
    {"App.kKovertieren", &AppText::kConvert},
    {"App.kEinstellungen", &AppText::kPreferences},
    {"App.kImport", &AppText::kImport},
    {"SprachModul.W1_ST_OriginalFramerate", &WindowTexts::sourceRateCaption},
    {"SprachModul.W1_ST_NeueFramerate", &WindowTexts::targetRateCaption},
    {"SprachModul.W1_btn_Konvertiere", &WindowTexts::convertButtonCaption},
    {"SprachModul.W1_btn_ImportSTL", &WindowTexts::importButtonCaption},
    {"SprachModul.W1_ST_KovertierenOptionen", &WindowTexts::convertOptionsCaption},
    {"SprachModul.W1_ST_TapeOffsetOptionen", &WindowTexts::tapeOffsetOptionsCaption},
    {"SprachModul.W1_cbx_TapeOffsetAdd", &WindowTexts::addOffsetCaption},
    {"SprachModul.W1_cbx_TapeOffsetSub", &WindowTexts::subtractOffsetCaption},
    {"SprachModul.W1_optn_Tabulator", &WindowTexts::tabSeparatorCaption},
    {"SprachModul.W1_optn_Leerzeichen", &WindowTexts::spaceSeparatorCaption},
    {"SprachModul.W1_optn_Nichts", &WindowTexts::noSeparatorCaption},
    {"SprachModul.W2_Title", &WindowTexts::importDialogTitle},
    {"SprachModul.W2_ST_Text1", &WindowTexts::importDialogPrompt},
    {"SprachModul.W2_cbx_ImmerZeigen", &WindowTexts::importDialogShowAlways},
    {"SprachModul.W2_btn_Cancel", &WindowTexts::importDialogCancel},
    {"SprachModul.W2_btn_Import", &WindowTexts::importDialogImport},
    {"SprachModul.WIS_btn_Cancel", &WindowTexts::preferencesCancel},
    {"SprachModul.WIS_btn_OK", &WindowTexts::preferencesOk},
    {"SprachModul.WIS_cbx_ImmerZeigen", &WindowTexts::preferencesShowAlways},
    {"SprachModul.WIS_Title", &WindowTexts::preferencesTitle},
    {"SprachModul.WIS_ST_Text1", &WindowTexts::preferencesPrompt},
    {"SprachModul.WPgBar_Title", &WindowTexts::progressTitle},
    {"SprachModul.WPgBar_Text", &WindowTexts::progressHeading},
    {"SprachModul.WPgBar_LeseZeile", &WindowTexts::progressReadLine},
    {"SprachModul.WPgBar_LeseZeile0", &WindowTexts::progressLoading},
    {"SprachModul.kOpnDlg_Title", &WindowTexts::openDialogTitle},
    {"SprachModul.kOpnDlg_PromtText", &WindowTexts::openDialogPrompt},
    {"SprachModul.kOpnDlg_Error", &WindowTexts::openDialogError},
    {"SprachModul.kSaDlg_Title", &WindowTexts::saveDialogTitle},
    {"SprachModul.kSaDlg_PromtText", &WindowTexts::saveDialogPrompt},
    {"SprachModul.kSaDlg_Error", &WindowTexts::saveDialogError},
    {"SprachModul.W3_btn_SaveAs", &WindowTexts::saveAsButtonCaption},
    {"SprachModul.msg_CC_CaptionCancel", &WindowTexts::savePromptCancel},
    {"SprachModul.msg_CC_CaptionDontSave", &WindowTexts::savePromptDontSave},
    {"SprachModul.msg_CC_CaptionSave", &WindowTexts::savePromptSave},
    {"SprachModul.msg_CC_Massage1", &WindowTexts::savePromptMessageStart},
    {"SprachModul.msg_CC_Massage2", &WindowTexts::savePromptMessageEnd},
    {"SprachModul.msg_CC_Explanation", &WindowTexts::savePromptExplanation},
    {"SprachModul.W3_ST_alteFrameRate", &WindowTexts::resultSourceRate},
    {"SprachModul.W3_ST_neueFrameRate", &WindowTexts::resultTargetRate},
    {"SprachModul.W3_ST_unveraenderteZeilen", &WindowTexts::resultUnchangedLines},
    {"SprachModul.W3_ST_ausserhalbZeilen", &WindowTexts::resultOutOfRangeLines},
    {"SprachModul.W1_nothingToConvert", &WindowTexts::nothingToConvert},
    {"SprachModul.W1_nothingReadableToConvert", &WindowTexts::nothingReadableToConvert},
    {"SprachModul.WAbout_Title", &WindowTexts::aboutTitle},
};

// The texts that no window shows at start, only a file dialog, a prompt, a
// message or a status line, character for character (the menus' and the
// windows' own are checked where they are shown).
const struct {
  // Read with no translator installed, so the result is the built-in default.
  QString (*read)();
  // Converted with QString::fromUtf8 and compared whole, so spaces at either end must match as
  // well.
  const char* english;
} kTextsOfDialogsAndStatusLines[] = {
    {&WindowTexts::addOffsetCaption, "Add Tape-Offset to all TC's"},
    {&WindowTexts::subtractOffsetCaption, "Subtract Tape-Offset from all TC's"},
    {&WindowTexts::progressLoading, "Loading..."},
    {&WindowTexts::openDialogTitle, "Open STL File"},
    {&WindowTexts::openDialogPrompt, "Select a STL File"},
    {&WindowTexts::openDialogError, "This is not a valid File-Format"},
    {&WindowTexts::saveDialogTitle, "Save new STL-File as..."},
    {&WindowTexts::saveDialogPrompt, "Type in a File-Name"},
    {&WindowTexts::saveDialogError, "Unknown Error occured. Please try again."},
    {&WindowTexts::savePromptCancel, "Cancel"},
    {&WindowTexts::savePromptDontSave, "Don't Save"},
    {&WindowTexts::savePromptSave, "Save"},
    {&WindowTexts::savePromptMessageStart, "Woud you like save theChanges in "},
    {&WindowTexts::savePromptMessageEnd, " before closing?"},
    {&WindowTexts::savePromptExplanation, "If you don't save, all your changes gone lost!"},
    {&WindowTexts::resultSourceRate, "Original Framerate: "},
    {&WindowTexts::resultTargetRate, " | New Framerate: "},
    {&WindowTexts::resultUnchangedLines, " | Lines kept as read, not converted: "},
    {&WindowTexts::resultOutOfRangeLines, " | Timecodes out of range, kept as read: "},
    {&WindowTexts::nothingToConvert,
     "Nothing to convert: no subtitle line found in this list, so no new list is made."},
    {&WindowTexts::nothingReadableToConvert,
     "Nothing to convert: none of the lines of this list that look like subtitle lines can be "
     "read, so no new list is made."},
};

// Translates the texts of the keys it is given and nothing else.
class KeyTranslator : public QTranslator {
 public:
  // The map holds answers by key; an empty map answers nothing and only records.
  explicit KeyTranslator(std::map<QString, QString> byKey) : byKey_(std::move(byKey)) {}
  bool isEmpty() const override { return false; }
  // Qt passes the context, source text and disambiguation that a constant asks with; the trailing
  // count argument is ignored.
  QString translate(const char* context, const char* sourceText, const char* disambiguation,
                    int) const override {
    // Records each lookup as context.disambiguation|sourceText, for example
    // "App.kKovertieren|Convert" for AppText::kConvert.
    seen.insert(QString::fromUtf8(context) + u'.' + QString::fromUtf8(disambiguation) + u'|' +
                QString::fromUtf8(sourceText));
    // Answers by context and disambiguation only, never by source text, which lets two constants
    // with the same English default get different translations.
    const auto it =
        byKey_.find(QString::fromUtf8(context) + u'.' + QString::fromUtf8(disambiguation));
    // An empty answer for an unknown key leaves the constant on its English default.
    return it == byKey_.end() ? QString() : it->second;
  }
  // Mutable because translate is const; it only grows for the translator's lifetime and is never
  // cleared.
  mutable std::set<QString> seen;

 private:
  std::map<QString, QString> byKey_;
};

// Keeps a translator installed for exactly its own lifetime; the translator has to be declared
// first, so that it is removed before it is destroyed.
class Installed {
 public:
  explicit Installed(QTranslator* t) : t_(t) { QCoreApplication::installTranslator(t_); }
  ~Installed() { QCoreApplication::removeTranslator(t_); }

 private:
  // Not owned: the caller keeps the translator alive.
  QTranslator* t_;
};

}  // namespace

// Without a catalogue every constant has a text, and the texts no window
// shows are the program's own.
TEST(TextConstants, WithoutCatalogueEachHasItsText) {
  // Pins the table size, so a row dropped from or added to the table is noticed.
  ASSERT_EQ(std::size(kConstants), 62u);
  std::set<QString> keys;
  for (const Constant& c : kConstants) {
    // Trimmed so that a default made only of spaces counts as empty; the key is printed with any
    // failure.
    EXPECT_FALSE(c.read().trimmed().isEmpty()) << c.key;
    keys.insert(QString::fromLatin1(c.key));
  }
  // A set as large as the table shows that no key occurs twice.
  EXPECT_EQ(keys.size(), 62u);
  // No translator is installed in this test, so each read returns its built-in default.
  for (const auto& t : kTextsOfDialogsAndStatusLines)
    EXPECT_EQ(t.read(), QString::fromUtf8(t.english));
}

// Each constant asks for its own key with its own default.
TEST(TextConstants, EachLooksUpItsOwnKey) {
  // Built with no answers: it only records, and every constant falls back to its default.
  KeyTranslator recorder({});
  // Declared after recorder, so it is destroyed first and the translator is removed before it goes
  // away.
  const Installed installed(&recorder);
  for (const Constant& c : kConstants) {
    // Since the recorder answers nothing, text is the default, and the recorded entry must carry
    // exactly this text as its source.
    const QString text = c.read();
    // Fails if the constant asked under another key, or passed a default other than the text it
    // returned.
    EXPECT_TRUE(recorder.seen.count(QString::fromLatin1(c.key) + u'|' + text)) << c.key;
  }
}

// Three constants share the default Cancel, two share Convert and two share About Kadrello; only
// those whose keys are in the map change.
TEST(TextConstants, TranslationIsPerKeyNotPerText) {
  KeyTranslator german({{"App.kKovertieren", "Umrechnen"},
                        {"App.kAbout", "Über Kadrello"},
                        {"SprachModul.WIS_btn_Cancel", "Abbrechen"}});
  {
    // Scoped, so the translator is removed before the checks that follow the block.
    const Installed installed(&german);
    EXPECT_EQ(AppText::kConvert(), "Umrechnen");
    EXPECT_EQ(WindowTexts::convertButtonCaption(), "Convert");  // same default, other key
    EXPECT_EQ(AppText::kAbout(), "Über Kadrello");
    EXPECT_EQ(WindowTexts::aboutTitle(), "About Kadrello");
    EXPECT_EQ(WindowTexts::preferencesCancel(), "Abbrechen");
    EXPECT_EQ(WindowTexts::importDialogCancel(), "Cancel");
    EXPECT_EQ(WindowTexts::savePromptCancel(), "Cancel");
    // The same lookup, reached directly through fw::localizedText with key and default, gives the
    // translated text.
    EXPECT_EQ(fw::localizedText(QStringLiteral("App.kKovertieren"), QStringLiteral("Convert")),
              "Umrechnen");
  }
  // Nothing is cached: once the catalogue is gone the defaults are back.
  EXPECT_EQ(AppText::kConvert(), "Convert");
  EXPECT_EQ(AppText::kAbout(), "About Kadrello");
}
