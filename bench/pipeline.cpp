#include "pipeline.h"

#include <QDateTime>
#include <QLocale>

#include "engine/convert/conversion.h"
#include "engine/rates/frame_rate.h"
#include "engine/writer/separator.h"

namespace bench {

reader::ReadResult readList(QString text) { return reader::readList(std::move(text), kSourceRate); }

void convertList(reader::ReadResult& list) {
  const convert::ConversionSettings settings{kSourceRate, kTargetRate, false, 0};
  convert::convertListLines({list.trimmed, list.inCount, list.outCount, list.resultInCount,
                             list.resultOutCount, list.resultInText, list.resultOutText},
                            list.lastLineIndex, settings);
}

writer::ListInputs writerInputs(const reader::ReadResult& list) {
  writer::ListInputs in;
  in.trimmed = list.trimmed;
  in.output = list.output;
  in.resultInText = list.resultInText;
  in.resultOutText = list.resultOutText;
  in.subtitleText = list.subtitleText;
  in.lastLineIndex = list.lastLineIndex;
  in.separator = writer::SeparatorTab;
  in.offsetApplied = false;
  in.addOffset = true;
  in.sourceRate = kSourceRate;
  in.targetRate = kTargetRate;
  in.fileName = QStringLiteral("benchmark.stl");
  in.appendixName = kTargetRate.tag();
  in.clock = QDateTime(QDate(2024, 5, 17), QTime(14, 30, 0));
  in.locale = QLocale::system();
  in.accountName = QStringLiteral("bench");
  return in;
}

QString readConvertWrite(const QString& text) {
  reader::ReadResult list = readList(text);
  convertList(list);
  return writer::buildList(writerInputs(list)).listText;
}

}  // namespace bench
