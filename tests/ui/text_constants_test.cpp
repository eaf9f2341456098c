#include "ui/text_constants.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTranslator>
#include <map>
#include <set>

#include "framework/localized.h"

namespace {

struct Constant {
  const char* key;
  QString (*read)();
};

// Every constant with its key.
const Constant kConstants[] = {
    {"App.kAbout", &AppText::kAbout},
    {"App.kCopy", &AppText::kCopy},
    {"App.kCut", &AppText::kCut},
    {"App.kDatei", &AppText::kDatei},
    {"App.kEdit", &AppText::kEdit},
    {"App.kEditClear", &AppText::kEditClear},
    {"App.kHelpManual", &AppText::kHelpManual},
    {"App.kHilfe", &AppText::kHilfe},
    {"App.kOeffnen", &AppText::kOeffnen},
    {"App.kPaste", &AppText::kPaste},
    {"App.kSelectAll", &AppText::kSelectAll},
    {"App.kSpeichern", &AppText::kSpeichern},
    {"App.KUndo", &AppText::KUndo},
    {"App.kSpeichernAls", &AppText::kSpeichernAls},
    {"App.kKovertieren", &AppText::kKovertieren},
    {"App.kEinstellungen", &AppText::kEinstellungen},
    {"App.kImport", &AppText::kImport},
    {"SprachModul.W1_ST_OriginalFramerate", &SprachModul::W1_ST_OriginalFramerate},
    {"SprachModul.W1_ST_NeueFramerate", &SprachModul::W1_ST_NeueFramerate},
    {"SprachModul.W1_btn_Konvertiere", &SprachModul::W1_btn_Konvertiere},
    {"SprachModul.W1_btn_ImportSTL", &SprachModul::W1_btn_ImportSTL},
    {"SprachModul.W1_ST_KovertierenOptionen", &SprachModul::W1_ST_KovertierenOptionen},
    {"SprachModul.W1_ST_TapeOffsetOptionen", &SprachModul::W1_ST_TapeOffsetOptionen},
    {"SprachModul.W1_cbx_TapeOffsetAdd", &SprachModul::W1_cbx_TapeOffsetAdd},
    {"SprachModul.W1_cbx_TapeOffsetSub", &SprachModul::W1_cbx_TapeOffsetSub},
    {"SprachModul.W1_optn_Tabulator", &SprachModul::W1_optn_Tabulator},
    {"SprachModul.W1_optn_Leerzeichen", &SprachModul::W1_optn_Leerzeichen},
    {"SprachModul.W1_optn_Nichts", &SprachModul::W1_optn_Nichts},
    {"SprachModul.W2_Title", &SprachModul::W2_Title},
    {"SprachModul.W2_ST_Text1", &SprachModul::W2_ST_Text1},
    {"SprachModul.W2_cbx_ImmerZeigen", &SprachModul::W2_cbx_ImmerZeigen},
    {"SprachModul.W2_btn_Cancel", &SprachModul::W2_btn_Cancel},
    {"SprachModul.W2_btn_Import", &SprachModul::W2_btn_Import},
    {"SprachModul.WIS_btn_Cancel", &SprachModul::WIS_btn_Cancel},
    {"SprachModul.WIS_btn_OK", &SprachModul::WIS_btn_OK},
    {"SprachModul.WIS_cbx_ImmerZeigen", &SprachModul::WIS_cbx_ImmerZeigen},
    {"SprachModul.WIS_Title", &SprachModul::WIS_Title},
    {"SprachModul.WIS_ST_Text1", &SprachModul::WIS_ST_Text1},
    {"SprachModul.WPgBar_Title", &SprachModul::WPgBar_Title},
    {"SprachModul.WPgBar_Text", &SprachModul::WPgBar_Text},
    {"SprachModul.WPgBar_LeseZeile", &SprachModul::WPgBar_LeseZeile},
    {"SprachModul.WPgBar_LeseZeile0", &SprachModul::WPgBar_LeseZeile0},
    {"SprachModul.kOpnDlg_Title", &SprachModul::kOpnDlg_Title},
    {"SprachModul.kOpnDlg_PromtText", &SprachModul::kOpnDlg_PromtText},
    {"SprachModul.kOpnDlg_Error", &SprachModul::kOpnDlg_Error},
    {"SprachModul.kSaDlg_Title", &SprachModul::kSaDlg_Title},
    {"SprachModul.kSaDlg_PromtText", &SprachModul::kSaDlg_PromtText},
    {"SprachModul.kSaDlg_Error", &SprachModul::kSaDlg_Error},
    {"SprachModul.W3_btn_SaveAs", &SprachModul::W3_btn_SaveAs},
    {"SprachModul.msg_CC_CaptionCancel", &SprachModul::msg_CC_CaptionCancel},
    {"SprachModul.msg_CC_CaptionDontSave", &SprachModul::msg_CC_CaptionDontSave},
    {"SprachModul.msg_CC_CaptionSave", &SprachModul::msg_CC_CaptionSave},
    {"SprachModul.msg_CC_Massage1", &SprachModul::msg_CC_Massage1},
    {"SprachModul.msg_CC_Massage2", &SprachModul::msg_CC_Massage2},
    {"SprachModul.msg_CC_Explanation", &SprachModul::msg_CC_Explanation},
    {"SprachModul.W3_ST_alteFrameRate", &SprachModul::W3_ST_alteFrameRate},
    {"SprachModul.W3_ST_neueFrameRate", &SprachModul::W3_ST_neueFrameRate},
    {"SprachModul.W3_ST_unveraenderteZeilen", &SprachModul::W3_ST_unveraenderteZeilen},
    {"SprachModul.W3_ST_ausserhalbZeilen", &SprachModul::W3_ST_ausserhalbZeilen},
    {"SprachModul.WAbout_Title", &SprachModul::WAbout_Title},
};

// The texts that no window shows at start, only a file dialog, a prompt, a
// message or a status line, character for character (the menus' and the
// windows' own are checked where they are shown).
const struct {
  QString (*read)();
  const char* english;
} kTextsOfDialogsAndStatusLines[] = {
    {&SprachModul::W1_cbx_TapeOffsetAdd, "Add Tape-Offset to all TC's"},
    {&SprachModul::W1_cbx_TapeOffsetSub, "Subtract Tape-Offset from all TC's"},
    {&SprachModul::WPgBar_LeseZeile0, "Loading..."},
    {&SprachModul::kOpnDlg_Title, "Open STL File"},
    {&SprachModul::kOpnDlg_PromtText, "Select a STL File"},
    {&SprachModul::kOpnDlg_Error, "This is not a valid File-Format"},
    {&SprachModul::kSaDlg_Title, "Save new STL-File as..."},
    {&SprachModul::kSaDlg_PromtText, "Type in a File-Name"},
    {&SprachModul::kSaDlg_Error, "Unknown Error occured. Please try again."},
    {&SprachModul::msg_CC_CaptionCancel, "Cancel"},
    {&SprachModul::msg_CC_CaptionDontSave, "Don't Save"},
    {&SprachModul::msg_CC_CaptionSave, "Save"},
    {&SprachModul::msg_CC_Massage1, "Woud you like save theChanges in "},
    {&SprachModul::msg_CC_Massage2, " before closing?"},
    {&SprachModul::msg_CC_Explanation, "If you don't save, all your changes gone lost!"},
    {&SprachModul::W3_ST_alteFrameRate, "Original Framerate: "},
    {&SprachModul::W3_ST_neueFrameRate, " | New Framerate: "},
    {&SprachModul::W3_ST_unveraenderteZeilen, " | Lines kept as read, not converted: "},
    {&SprachModul::W3_ST_ausserhalbZeilen, " | Timecodes out of range, kept as read: "},
};

// Translates the texts of the keys it is given and nothing else.
class KeyTranslator : public QTranslator {
 public:
  explicit KeyTranslator(std::map<QString, QString> byKey) : byKey_(std::move(byKey)) {}
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* sourceText, const char* disambiguation,
                    int) const override {
    seen.insert(QString::fromUtf8(context) + u'.' + QString::fromUtf8(disambiguation) + u'|' +
                QString::fromUtf8(sourceText));
    const auto it =
        byKey_.find(QString::fromUtf8(context) + u'.' + QString::fromUtf8(disambiguation));
    return it == byKey_.end() ? QString() : it->second;
  }
  mutable std::set<QString> seen;

 private:
  std::map<QString, QString> byKey_;
};

class Installed {
 public:
  explicit Installed(QTranslator* t) : t_(t) { QCoreApplication::installTranslator(t_); }
  ~Installed() { QCoreApplication::removeTranslator(t_); }

 private:
  QTranslator* t_;
};

}  // namespace

// Without a catalogue every constant has a text, and the texts no window
// shows are the program's own.
TEST(TextConstants, WithoutCatalogueEachHasItsText) {
  ASSERT_EQ(std::size(kConstants), 60u);
  std::set<QString> keys;
  for (const Constant& c : kConstants) {
    EXPECT_FALSE(c.read().trimmed().isEmpty()) << c.key;
    keys.insert(QString::fromLatin1(c.key));
  }
  EXPECT_EQ(keys.size(), 60u);
  for (const auto& t : kTextsOfDialogsAndStatusLines)
    EXPECT_EQ(t.read(), QString::fromUtf8(t.english));
}

// Each constant asks for its own key with its own default.
TEST(TextConstants, EachLooksUpItsOwnKey) {
  KeyTranslator recorder({});
  const Installed installed(&recorder);
  for (const Constant& c : kConstants) {
    const QString text = c.read();
    EXPECT_TRUE(recorder.seen.count(QString::fromLatin1(c.key) + u'|' + text)) << c.key;
  }
}

TEST(TextConstants, TranslationIsPerKeyNotPerText) {
  KeyTranslator german({{"App.kKovertieren", "Umrechnen"},
                        {"App.kAbout", "Über Kadrello"},
                        {"SprachModul.WIS_btn_Cancel", "Abbrechen"}});
  {
    const Installed installed(&german);
    EXPECT_EQ(AppText::kKovertieren(), "Umrechnen");
    EXPECT_EQ(SprachModul::W1_btn_Konvertiere(), "Convert");  // same default, other key
    EXPECT_EQ(AppText::kAbout(), "Über Kadrello");
    EXPECT_EQ(SprachModul::WAbout_Title(), "About Kadrello");
    EXPECT_EQ(SprachModul::WIS_btn_Cancel(), "Abbrechen");
    EXPECT_EQ(SprachModul::W2_btn_Cancel(), "Cancel");
    EXPECT_EQ(SprachModul::msg_CC_CaptionCancel(), "Cancel");
    EXPECT_EQ(fw::localizedText(QStringLiteral("App.kKovertieren"), QStringLiteral("Convert")),
              "Umrechnen");
  }
  // Nothing is cached: once the catalogue is gone the defaults are back.
  EXPECT_EQ(AppText::kKovertieren(), "Convert");
  EXPECT_EQ(AppText::kAbout(), "About Kadrello");
}
