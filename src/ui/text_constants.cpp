/*
 * Gives each menu caption and window text through a function that hands fw::localizedText its
 * group and a pair made by QT_TRANSLATE_NOOP3 from the English default and the text's name.
 * Nothing is cached, so every call asks again and picks up a catalogue loaded later. The group
 * appears twice in each body: the first copy is looked up at run time, while the macro's copy is
 * read only by lupdate. The two must match, or the collected translation is filed under another
 * group than the one looked up.
 */
#include "ui/text_constants.h"

#include <QtGlobal>

#include "framework/localized.h"

// QT_TRANSLATE_NOOP3 lets lupdate collect every text with its group and name.

namespace AppText {

QString kAbout() {
  // The macro expands to a braced pair of its second and third arguments and drops its first.
  // localizedText therefore receives the English text and the name kAbout, while the scope string
  // exists only for lupdate.
  return fw::localizedText("App", QT_TRANSLATE_NOOP3("App", "About Kadrello", "kAbout"));
}
QString kCopy() { return fw::localizedText("App", QT_TRANSLATE_NOOP3("App", "Copy", "kCopy")); }
QString kCut() { return fw::localizedText("App", QT_TRANSLATE_NOOP3("App", "Cut", "kCut")); }
// The name, not the function, forms the key: kFile is looked up as App.kDatei. Renaming a function
// keeps its translation, while changing a name loses it.
QString kFile() { return fw::localizedText("App", QT_TRANSLATE_NOOP3("App", "File", "kDatei")); }
QString kEdit() { return fw::localizedText("App", QT_TRANSLATE_NOOP3("App", "Edit", "kEdit")); }
QString kEditClear() {
  return fw::localizedText("App", QT_TRANSLATE_NOOP3("App", "Delete", "kEditClear"));
}
QString kHelpManual() {
  return fw::localizedText("App", QT_TRANSLATE_NOOP3("App", "Manual", "kHelpManual"));
}
QString kHelp() { return fw::localizedText("App", QT_TRANSLATE_NOOP3("App", "Help", "kHilfe")); }
QString kOpen() { return fw::localizedText("App", QT_TRANSLATE_NOOP3("App", "Open", "kOeffnen")); }
QString kPaste() { return fw::localizedText("App", QT_TRANSLATE_NOOP3("App", "Paste", "kPaste")); }
QString kSelectAll() {
  return fw::localizedText("App", QT_TRANSLATE_NOOP3("App", "Select All", "kSelectAll"));
}
QString kSave() {
  return fw::localizedText("App", QT_TRANSLATE_NOOP3("App", "Save", "kSpeichern"));
}
QString kUndo() { return fw::localizedText("App", QT_TRANSLATE_NOOP3("App", "Undo", "KUndo")); }
QString kSaveAs() {
  return fw::localizedText("App", QT_TRANSLATE_NOOP3("App", "Save As...", "kSpeichernAls"));
}
QString kConvert() {
  // Convert has entries in both groups, App.kKovertieren here and SprachModul.W1_btn_Konvertiere
  // below, so the menu item and the button can be translated apart.
  return fw::localizedText("App", QT_TRANSLATE_NOOP3("App", "Convert", "kKovertieren"));
}
QString kPreferences() {
  return fw::localizedText("App", QT_TRANSLATE_NOOP3("App", "Preferences", "kEinstellungen"));
}
QString kImport() {
  return fw::localizedText("App", QT_TRANSLATE_NOOP3("App", "Import...", "kImport"));
}

}  // namespace AppText

namespace WindowTexts {

QString sourceRateCaption() {
  // All window texts share the group SprachModul, so the key here is
  // SprachModul.W1_ST_OriginalFramerate.
  return fw::localizedText("SprachModul", QT_TRANSLATE_NOOP3("SprachModul", "Original Framerate",
                                                             "W1_ST_OriginalFramerate"));
}
QString targetRateCaption() {
  return fw::localizedText(
      "SprachModul", QT_TRANSLATE_NOOP3("SprachModul", "New Framerate", "W1_ST_NeueFramerate"));
}
QString convertButtonCaption() {
  return fw::localizedText("SprachModul",
                           QT_TRANSLATE_NOOP3("SprachModul", "Convert", "W1_btn_Konvertiere"));
}
QString importButtonCaption() {
  return fw::localizedText(
      "SprachModul", QT_TRANSLATE_NOOP3("SprachModul", "Import STL File", "W1_btn_ImportSTL"));
}
QString convertOptionsCaption() {
  return fw::localizedText("SprachModul", QT_TRANSLATE_NOOP3("SprachModul", "Convert Options",
                                                             "W1_ST_KovertierenOptionen"));
}
QString tapeOffsetOptionsCaption() {
  return fw::localizedText("SprachModul", QT_TRANSLATE_NOOP3("SprachModul", "Tape-Offset Options",
                                                             "W1_ST_TapeOffsetOptionen"));
}
QString addOffsetCaption() {
  return fw::localizedText(
      "SprachModul",
      QT_TRANSLATE_NOOP3("SprachModul", "Add Tape-Offset to all TC's", "W1_cbx_TapeOffsetAdd"));
}
QString subtractOffsetCaption() {
  return fw::localizedText("SprachModul",
                           QT_TRANSLATE_NOOP3("SprachModul", "Subtract Tape-Offset from all TC's",
                                              "W1_cbx_TapeOffsetSub"));
}
QString tabSeparatorCaption() {
  return fw::localizedText("SprachModul",
                           QT_TRANSLATE_NOOP3("SprachModul", "Tabulator", "W1_optn_Tabulator"));
}
QString spaceSeparatorCaption() {
  return fw::localizedText("SprachModul",
                           QT_TRANSLATE_NOOP3("SprachModul", "Space", "W1_optn_Leerzeichen"));
}
QString noSeparatorCaption() {
  return fw::localizedText("SprachModul",
                           QT_TRANSLATE_NOOP3("SprachModul", "Nothing", "W1_optn_Nichts"));
}
QString importDialogTitle() {
  return fw::localizedText("SprachModul",
                           QT_TRANSLATE_NOOP3("SprachModul", "Import Settings", "W2_Title"));
}
QString importDialogPrompt() {
  return fw::localizedText(
      "SprachModul", QT_TRANSLATE_NOOP3("SprachModul", "Select the settings of the list to import.",
                                        "W2_ST_Text1"));
}
QString importDialogShowAlways() {
  return fw::localizedText("SprachModul",
                           QT_TRANSLATE_NOOP3("SprachModul", "Show allways", "W2_cbx_ImmerZeigen"));
}
QString importDialogCancel() {
  // Cancel appears three times under different names (W2_btn_Cancel, WIS_btn_Cancel and
  // msg_CC_CaptionCancel), so each dialog's button has its own catalogue entry and its own
  // translation.
  return fw::localizedText("SprachModul",
                           QT_TRANSLATE_NOOP3("SprachModul", "Cancel", "W2_btn_Cancel"));
}
QString importDialogImport() {
  return fw::localizedText("SprachModul",
                           QT_TRANSLATE_NOOP3("SprachModul", "Import...", "W2_btn_Import"));
}
QString preferencesCancel() {
  return fw::localizedText("SprachModul",
                           QT_TRANSLATE_NOOP3("SprachModul", "Cancel", "WIS_btn_Cancel"));
}
QString preferencesOk() {
  return fw::localizedText("SprachModul", QT_TRANSLATE_NOOP3("SprachModul", "OK", "WIS_btn_OK"));
}
QString preferencesShowAlways() {
  return fw::localizedText(
      "SprachModul", QT_TRANSLATE_NOOP3("SprachModul", "Show allways", "WIS_cbx_ImmerZeigen"));
}
QString preferencesTitle() {
  // Same English text as importDialogTitle but its own key, WIS_Title, so a catalogue can give the
  // two dialogs different titles.
  return fw::localizedText("SprachModul",
                           QT_TRANSLATE_NOOP3("SprachModul", "Import Settings", "WIS_Title"));
}
QString preferencesPrompt() {
  return fw::localizedText(
      "SprachModul", QT_TRANSLATE_NOOP3("SprachModul", "Choose the settings of the list to import.",
                                        "WIS_ST_Text1"));
}
QString progressTitle() {
  return fw::localizedText("SprachModul",
                           QT_TRANSLATE_NOOP3("SprachModul", "Loading STL-File", "WPgBar_Title"));
}
QString progressHeading() {
  // Title and heading share their English text under two names, so the heading can be translated
  // apart from the title.
  return fw::localizedText("SprachModul",
                           QT_TRANSLATE_NOOP3("SprachModul", "Loading STL-File", "WPgBar_Text"));
}
QString progressReadLine() {
  // The trailing blank keeps this text apart from whatever is appended to it; a translation must
  // keep it, or the two run together.
  return fw::localizedText("SprachModul",
                           QT_TRANSLATE_NOOP3("SprachModul", "Read line: ", "WPgBar_LeseZeile"));
}
QString progressLoading() {
  // The name differs from the one above only by its final 0. Two functions sharing one name would
  // share one catalogue entry.
  return fw::localizedText("SprachModul",
                           QT_TRANSLATE_NOOP3("SprachModul", "Loading...", "WPgBar_LeseZeile0"));
}
QString openDialogTitle() {
  return fw::localizedText("SprachModul",
                           QT_TRANSLATE_NOOP3("SprachModul", "Open STL File", "kOpnDlg_Title"));
}
QString openDialogPrompt() {
  return fw::localizedText(
      "SprachModul", QT_TRANSLATE_NOOP3("SprachModul", "Select a STL File", "kOpnDlg_PromtText"));
}
QString openDialogError() {
  return fw::localizedText(
      "SprachModul",
      QT_TRANSLATE_NOOP3("SprachModul", "This is not a valid File-Format", "kOpnDlg_Error"));
}
QString saveDialogTitle() {
  return fw::localizedText(
      "SprachModul", QT_TRANSLATE_NOOP3("SprachModul", "Save new STL-File as...", "kSaDlg_Title"));
}
QString saveDialogPrompt() {
  return fw::localizedText(
      "SprachModul", QT_TRANSLATE_NOOP3("SprachModul", "Type in a File-Name", "kSaDlg_PromtText"));
}
QString saveDialogError() {
  return fw::localizedText(
      "SprachModul", QT_TRANSLATE_NOOP3("SprachModul", "Unknown Error occured. Please try again.",
                                        "kSaDlg_Error"));
}
QString saveAsButtonCaption() {
  return fw::localizedText("SprachModul",
                           QT_TRANSLATE_NOOP3("SprachModul", "Save As...", "W3_btn_SaveAs"));
}
QString savePromptCancel() {
  return fw::localizedText("SprachModul",
                           QT_TRANSLATE_NOOP3("SprachModul", "Cancel", "msg_CC_CaptionCancel"));
}
QString savePromptDontSave() {
  return fw::localizedText(
      "SprachModul", QT_TRANSLATE_NOOP3("SprachModul", "Don't Save", "msg_CC_CaptionDontSave"));
}
QString savePromptSave() {
  return fw::localizedText("SprachModul",
                           QT_TRANSLATE_NOOP3("SprachModul", "Save", "msg_CC_CaptionSave"));
}
QString savePromptMessageStart() {
  // Read with a text between them, start, middle and end form one question. The blanks at both
  // joins belong to these texts, so translations must keep them.
  return fw::localizedText(
      "SprachModul",
      QT_TRANSLATE_NOOP3("SprachModul", "Woud you like save theChanges in ", "msg_CC_Massage1"));
}
QString savePromptMessageEnd() {
  return fw::localizedText(
      "SprachModul", QT_TRANSLATE_NOOP3("SprachModul", " before closing?", "msg_CC_Massage2"));
}
QString savePromptExplanation() {
  return fw::localizedText(
      "SprachModul",
      QT_TRANSLATE_NOOP3("SprachModul", "If you don't save, all your changes gone lost!",
                         "msg_CC_Explanation"));
}
QString resultSourceRate() {
  return fw::localizedText(
      "SprachModul",
      QT_TRANSLATE_NOOP3("SprachModul", "Original Framerate: ", "W3_ST_alteFrameRate"));
}
QString resultTargetRate() {
  // Begins with " | ", the separator between parts of the status line. Each rate follows its text,
  // so the line reads "Original Framerate: 25 | New Framerate: 24".
  return fw::localizedText(
      "SprachModul",
      QT_TRANSLATE_NOOP3("SprachModul", " | New Framerate: ", "W3_ST_neueFrameRate"));
}
// In the status line, followed by the count, when subtitle lines holding
// fields like timecodes that are none were written as read.
QString resultUnchangedLines() {
  // Placed after the two rate texts, a count of 3 would end the line as " | Lines kept as read,
  // not converted: 3".
  return fw::localizedText(
      "SprachModul", QT_TRANSLATE_NOOP3("SprachModul", " | Lines kept as read, not converted: ",
                                        "W3_ST_unveraenderteZeilen"));
}
// The same for lines with a timecode out of range at the source rate.
QString resultOutOfRangeLines() {
  return fw::localizedText(
      "SprachModul", QT_TRANSLATE_NOOP3("SprachModul", " | Timecodes out of range, kept as read: ",
                                        "W3_ST_ausserhalbZeilen"));
}
// Convert or Conform asked of a file in which no subtitle line was found.
QString nothingToConvert() {
  // The long text is split into adjacent literals that the compiler joins, so lupdate and
  // localizedText see one string and the key is unchanged.
  return fw::localizedText(
      "SprachModul",
      QT_TRANSLATE_NOOP3("SprachModul",
                         "Nothing to convert: no subtitle line found in this list, so no new "
                         "list is made.",
                         "W1_nothingToConvert"));
}
// The same of a file whose lines look like subtitle lines, none of them
// readable: as the read message tells it.
QString nothingReadableToConvert() {
  return fw::localizedText(
      "SprachModul",
      QT_TRANSLATE_NOOP3("SprachModul",
                         "Nothing to convert: none of the lines of this list that look like "
                         "subtitle lines can be read, so no new list is made.",
                         "W1_nothingReadableToConvert"));
}
QString aboutTitle() {
  // Same English text as AppText::kAbout, but under SprachModul, so the menu item and the window
  // title are looked up under different keys.
  return fw::localizedText("SprachModul",
                           QT_TRANSLATE_NOOP3("SprachModul", "About Kadrello", "WAbout_Title"));
}

}  // namespace WindowTexts
