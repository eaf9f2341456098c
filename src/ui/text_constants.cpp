#include "ui/text_constants.h"

#include <QtGlobal>

#include "framework/localized.h"

// QT_TRANSLATE_NOOP3 lets lupdate collect every text with its group and name.

namespace AppText {

QString kAbout() {
  return fw::localizedText("App", QT_TRANSLATE_NOOP3("App", "About Kadrello", "kAbout"));
}
QString kCopy() { return fw::localizedText("App", QT_TRANSLATE_NOOP3("App", "Copy", "kCopy")); }
QString kCut() { return fw::localizedText("App", QT_TRANSLATE_NOOP3("App", "Cut", "kCut")); }
QString kDatei() { return fw::localizedText("App", QT_TRANSLATE_NOOP3("App", "File", "kDatei")); }
QString kEdit() { return fw::localizedText("App", QT_TRANSLATE_NOOP3("App", "Edit", "kEdit")); }
QString kEditClear() {
  return fw::localizedText("App", QT_TRANSLATE_NOOP3("App", "Delete", "kEditClear"));
}
QString kHelpManual() {
  return fw::localizedText("App", QT_TRANSLATE_NOOP3("App", "Manual", "kHelpManual"));
}
QString kHilfe() { return fw::localizedText("App", QT_TRANSLATE_NOOP3("App", "Help", "kHilfe")); }
QString kOeffnen() {
  return fw::localizedText("App", QT_TRANSLATE_NOOP3("App", "Open", "kOeffnen"));
}
QString kPaste() { return fw::localizedText("App", QT_TRANSLATE_NOOP3("App", "Paste", "kPaste")); }
QString kSelectAll() {
  return fw::localizedText("App", QT_TRANSLATE_NOOP3("App", "Select All", "kSelectAll"));
}
QString kSpeichern() {
  return fw::localizedText("App", QT_TRANSLATE_NOOP3("App", "Save", "kSpeichern"));
}
QString KUndo() { return fw::localizedText("App", QT_TRANSLATE_NOOP3("App", "Undo", "KUndo")); }
QString kSpeichernAls() {
  return fw::localizedText("App", QT_TRANSLATE_NOOP3("App", "Save As...", "kSpeichernAls"));
}
QString kKovertieren() {
  return fw::localizedText("App", QT_TRANSLATE_NOOP3("App", "Convert", "kKovertieren"));
}
QString kEinstellungen() {
  return fw::localizedText("App", QT_TRANSLATE_NOOP3("App", "Preferences", "kEinstellungen"));
}
QString kImport() {
  return fw::localizedText("App", QT_TRANSLATE_NOOP3("App", "Import...", "kImport"));
}

}  // namespace AppText

namespace SprachModul {

QString W1_ST_OriginalFramerate() {
  return fw::localizedText("SprachModul", QT_TRANSLATE_NOOP3("SprachModul", "Original Framerate",
                                                             "W1_ST_OriginalFramerate"));
}
QString W1_ST_NeueFramerate() {
  return fw::localizedText(
      "SprachModul", QT_TRANSLATE_NOOP3("SprachModul", "New Framerate", "W1_ST_NeueFramerate"));
}
QString W1_btn_Konvertiere() {
  return fw::localizedText("SprachModul",
                           QT_TRANSLATE_NOOP3("SprachModul", "Convert", "W1_btn_Konvertiere"));
}
QString W1_btn_ImportSTL() {
  return fw::localizedText(
      "SprachModul", QT_TRANSLATE_NOOP3("SprachModul", "Import STL File", "W1_btn_ImportSTL"));
}
QString W1_ST_KovertierenOptionen() {
  return fw::localizedText("SprachModul", QT_TRANSLATE_NOOP3("SprachModul", "Convert Options",
                                                             "W1_ST_KovertierenOptionen"));
}
QString W1_ST_TapeOffsetOptionen() {
  return fw::localizedText("SprachModul", QT_TRANSLATE_NOOP3("SprachModul", "Tape-Offset Options",
                                                             "W1_ST_TapeOffsetOptionen"));
}
QString W1_cbx_TapeOffsetAdd() {
  return fw::localizedText(
      "SprachModul",
      QT_TRANSLATE_NOOP3("SprachModul", "Add Tape-Offset to all TC's", "W1_cbx_TapeOffsetAdd"));
}
QString W1_cbx_TapeOffsetSub() {
  return fw::localizedText("SprachModul",
                           QT_TRANSLATE_NOOP3("SprachModul", "Subtract Tape-Offset from all TC's",
                                              "W1_cbx_TapeOffsetSub"));
}
QString W1_optn_Tabulator() {
  return fw::localizedText("SprachModul",
                           QT_TRANSLATE_NOOP3("SprachModul", "Tabulator", "W1_optn_Tabulator"));
}
QString W1_optn_Leerzeichen() {
  return fw::localizedText("SprachModul",
                           QT_TRANSLATE_NOOP3("SprachModul", "Space", "W1_optn_Leerzeichen"));
}
QString W1_optn_Nichts() {
  return fw::localizedText("SprachModul",
                           QT_TRANSLATE_NOOP3("SprachModul", "Nothing", "W1_optn_Nichts"));
}
QString W2_Title() {
  return fw::localizedText("SprachModul",
                           QT_TRANSLATE_NOOP3("SprachModul", "Import Settings", "W2_Title"));
}
QString W2_ST_Text1() {
  return fw::localizedText(
      "SprachModul", QT_TRANSLATE_NOOP3("SprachModul", "Select the settings of the list to import.",
                                        "W2_ST_Text1"));
}
QString W2_cbx_ImmerZeigen() {
  return fw::localizedText("SprachModul",
                           QT_TRANSLATE_NOOP3("SprachModul", "Show allways", "W2_cbx_ImmerZeigen"));
}
QString W2_btn_Cancel() {
  return fw::localizedText("SprachModul",
                           QT_TRANSLATE_NOOP3("SprachModul", "Cancel", "W2_btn_Cancel"));
}
QString W2_btn_Import() {
  return fw::localizedText("SprachModul",
                           QT_TRANSLATE_NOOP3("SprachModul", "Import...", "W2_btn_Import"));
}
QString WIS_btn_Cancel() {
  return fw::localizedText("SprachModul",
                           QT_TRANSLATE_NOOP3("SprachModul", "Cancel", "WIS_btn_Cancel"));
}
QString WIS_btn_OK() {
  return fw::localizedText("SprachModul", QT_TRANSLATE_NOOP3("SprachModul", "OK", "WIS_btn_OK"));
}
QString WIS_cbx_ImmerZeigen() {
  return fw::localizedText(
      "SprachModul", QT_TRANSLATE_NOOP3("SprachModul", "Show allways", "WIS_cbx_ImmerZeigen"));
}
QString WIS_Title() {
  return fw::localizedText("SprachModul",
                           QT_TRANSLATE_NOOP3("SprachModul", "Import Settings", "WIS_Title"));
}
QString WIS_ST_Text1() {
  return fw::localizedText(
      "SprachModul", QT_TRANSLATE_NOOP3("SprachModul", "Choose the settings of the list to import.",
                                        "WIS_ST_Text1"));
}
QString WPgBar_Title() {
  return fw::localizedText("SprachModul",
                           QT_TRANSLATE_NOOP3("SprachModul", "Loading STL-File", "WPgBar_Title"));
}
QString WPgBar_Text() {
  return fw::localizedText("SprachModul",
                           QT_TRANSLATE_NOOP3("SprachModul", "Loading STL-File", "WPgBar_Text"));
}
QString WPgBar_LeseZeile() {
  return fw::localizedText("SprachModul",
                           QT_TRANSLATE_NOOP3("SprachModul", "Read line: ", "WPgBar_LeseZeile"));
}
QString WPgBar_LeseZeile0() {
  return fw::localizedText("SprachModul",
                           QT_TRANSLATE_NOOP3("SprachModul", "Loading...", "WPgBar_LeseZeile0"));
}
QString kOpnDlg_Title() {
  return fw::localizedText("SprachModul",
                           QT_TRANSLATE_NOOP3("SprachModul", "Open STL File", "kOpnDlg_Title"));
}
QString kOpnDlg_PromtText() {
  return fw::localizedText(
      "SprachModul", QT_TRANSLATE_NOOP3("SprachModul", "Select a STL File", "kOpnDlg_PromtText"));
}
QString kOpnDlg_Error() {
  return fw::localizedText(
      "SprachModul",
      QT_TRANSLATE_NOOP3("SprachModul", "This is not a valid File-Format", "kOpnDlg_Error"));
}
QString kSaDlg_Title() {
  return fw::localizedText(
      "SprachModul", QT_TRANSLATE_NOOP3("SprachModul", "Save new STL-File as...", "kSaDlg_Title"));
}
QString kSaDlg_PromtText() {
  return fw::localizedText(
      "SprachModul", QT_TRANSLATE_NOOP3("SprachModul", "Type in a File-Name", "kSaDlg_PromtText"));
}
QString kSaDlg_Error() {
  return fw::localizedText(
      "SprachModul", QT_TRANSLATE_NOOP3("SprachModul", "Unknown Error occured. Please try again.",
                                        "kSaDlg_Error"));
}
QString W3_btn_SaveAs() {
  return fw::localizedText("SprachModul",
                           QT_TRANSLATE_NOOP3("SprachModul", "Save As...", "W3_btn_SaveAs"));
}
QString msg_CC_CaptionCancel() {
  return fw::localizedText("SprachModul",
                           QT_TRANSLATE_NOOP3("SprachModul", "Cancel", "msg_CC_CaptionCancel"));
}
QString msg_CC_CaptionDontSave() {
  return fw::localizedText(
      "SprachModul", QT_TRANSLATE_NOOP3("SprachModul", "Don't Save", "msg_CC_CaptionDontSave"));
}
QString msg_CC_CaptionSave() {
  return fw::localizedText("SprachModul",
                           QT_TRANSLATE_NOOP3("SprachModul", "Save", "msg_CC_CaptionSave"));
}
QString msg_CC_Massage1() {
  return fw::localizedText(
      "SprachModul",
      QT_TRANSLATE_NOOP3("SprachModul", "Woud you like save theChanges in ", "msg_CC_Massage1"));
}
QString msg_CC_Massage2() {
  return fw::localizedText(
      "SprachModul", QT_TRANSLATE_NOOP3("SprachModul", " before closing?", "msg_CC_Massage2"));
}
QString msg_CC_Explanation() {
  return fw::localizedText(
      "SprachModul",
      QT_TRANSLATE_NOOP3("SprachModul", "If you don't save, all your changes gone lost!",
                         "msg_CC_Explanation"));
}
QString W3_ST_alteFrameRate() {
  return fw::localizedText(
      "SprachModul",
      QT_TRANSLATE_NOOP3("SprachModul", "Original Framerate: ", "W3_ST_alteFrameRate"));
}
QString W3_ST_neueFrameRate() {
  return fw::localizedText(
      "SprachModul",
      QT_TRANSLATE_NOOP3("SprachModul", " | New Framerate: ", "W3_ST_neueFrameRate"));
}
// In the status line, followed by the count, when subtitle lines holding
// fields like timecodes that are none were written as read.
QString W3_ST_unveraenderteZeilen() {
  return fw::localizedText(
      "SprachModul", QT_TRANSLATE_NOOP3("SprachModul", " | Lines kept as read, not converted: ",
                                        "W3_ST_unveraenderteZeilen"));
}
// The same for lines with a timecode out of range at the source rate.
QString W3_ST_ausserhalbZeilen() {
  return fw::localizedText("SprachModul",
                           QT_TRANSLATE_NOOP3("SprachModul",
                                              " | Timecodes out of range, kept as read: ",
                                              "W3_ST_ausserhalbZeilen"));
}
QString WAbout_Title() {
  return fw::localizedText("SprachModul",
                           QT_TRANSLATE_NOOP3("SprachModul", "About Kadrello", "WAbout_Title"));
}

}  // namespace SprachModul
