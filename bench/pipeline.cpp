#include "pipeline.h"

#include <QDateTime>
#include <QLocale>

#include "convert/conversion.h"
#include "convert/target_timecode.h"
#include "model/rates.h"
#include "reader/subtitle_line.h"

namespace bench {

reader::ReadResult readList(const QString& text) {
  return reader::readList(text, kSourceRate, kSourceRateIndex);
}

void convertList(reader::ReadResult& list) {
  const convert::ConversionSettings settings{kSourceRate, kTargetRate, false, 0};
  const qint64 last = list.maxZeilen;
  for (qint64 i = 0; i <= last; ++i) {
    if (reader::isSubtitleLine(list.readZeilen[i])) {
      list.outTCInAsFrames[i] = *convert::convertCount(list.readTCInAsFrames[i], settings);
      list.outTCOutAsFrames[i] = *convert::convertCount(list.readTCOutAsFrames[i], settings);
    }
  }
  for (qint64 i = 0; i <= last; ++i) {
    if (reader::isSubtitleLine(list.readZeilen[i])) {
      list.outTcIn[i] = convert::targetTimecodeText(list.outTCInAsFrames[i], kTargetRate,
                                                    convert::kConvertDivisor2398);
      list.outTcOut[i] = convert::targetTimecodeText(list.outTCOutAsFrames[i], kTargetRate,
                                                     convert::kConvertDivisor2398);
    }
  }
}

writer::ListInputs writerInputs(const reader::ReadResult& list) {
  writer::ListInputs in;
  in.readZeilen = list.readZeilen;
  in.outZeilen = list.outZeilen;
  in.outTcIn = list.outTcIn;
  in.outTcOut = list.outTcOut;
  in.readSubtitleText = list.readSubtitleText;
  in.maxZeilen = list.maxZeilen;
  in.separator = rates::SeparatorTab;
  in.offsetApplied = false;
  in.addOffset = true;
  in.sourceRate = kSourceRate;
  in.targetRate = kTargetRate;
  in.fileName = QStringLiteral("benchmark.stl");
  in.appendixName = rates::rateTag(kTargetRateIndex);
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
