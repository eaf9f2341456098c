/*
 * Builds the benchmark lists as text in memory: a fixed header, then for each further line index a
 * reel comment, a blank line, an italic tag, a scene comment or a subtitle, chosen by the index,
 * with timecodes and phrases drawn from a seeded generator. cachedList keeps one list per length,
 * so each benchmark length is generated once per process.
 */
#include "list_generator.h"

#include <QStringList>
#include <cstdint>
#include <map>
#include <memory>

namespace bench {

namespace {

// Timecodes are counted in frames at this rate; kDay is one day of frames, 2,160,000, where
// appendTimecode wraps.
constexpr int kFps = 25;
constexpr std::uint64_t kDay = 24ull * 3600 * kFps;

// Lines of dialogue as they occur in subtitle lists: accents, umlauts,
// Nordic and Slavic letters, typographic quotes and dashes, Greek, a few
// longer than others, some with commas of their own.
const char* const kPhrases[] = {
    "Wo warst du gestern Abend?",
    "Ich habe überall nach dir gesucht.",
    "Ça ne fait rien, on se voit demain.",
    "Il était déjà trop tard pour ça.",
    "¿Mañana por la mañana, señor?",
    "No sé qué decirte, de verdad.",
    "Hør her, vi må gå nå.",
    "Smörgåsbord före klockan åtta!",
    "Dziękuję, to była przyjemność.",
    "Příliš žluťoučký kůň úpěl.",
    "„Das glaube ich nicht“, sagte sie.",
    "– Warte! – Worauf denn?",
    "Καλημέρα, τι κάνεις;",
    "Non è colpa mia, te lo giuro.",
    "Ele disse: “Não volto mais.”",
    "Naïve café owners, déjà vu.",
    "The Größe doesn't matter… much.",
    "Ja, ja, schon gut, ich komme ja.",
    "Ok, fine, I'll wait here.",
    "Straße gesperrt – Umleitung über Süd.",
    "Jöns, Åsa och Øystein väntar.",
    "Čekali jsme na tebe, Jiří.",
    "Vous êtes sûr ? Absolument.",
    "Zoë, Brontë, Noël — alle da.",
};
// Counted from the array itself, so a phrase added to the table is drawn with no other change.
constexpr int kPhraseCount = int(sizeof kPhrases / sizeof kPhrases[0]);

const char* const kHeader[] = {
    "// Kadrello benchmark list – Übersetzung: Zoë Brontë",
    "// Projekt: „Die Rückkehr“, Rolle 1–6",
    "$FontName = Arial",
    "$FontSize = 32",
    "$HorzAlign = Center",
    "$VertAlign = Bottom",
    "$XOffset = 0",
    "$YOffset = -2",
    "$Bold = FALSE",
    "$TapeOffset = 01:00:00:00",
    "",
    "// Rolle 1",
};
// The header's line count is also the fewest lines a generated list can have.
constexpr int kHeaderCount = int(sizeof kHeader / sizeof kHeader[0]);

// A small deterministic generator (64-bit LCG, high bits).
class Random {
 public:
  explicit Random(std::uint64_t seed) : m_state(seed) {}
  std::uint32_t next() {
    m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
    // The shift returns the top 31 bits of the 64-bit state.
    return std::uint32_t(m_state >> 33);
  }
  // n must be positive; the remainder gives 0 to n-1, so below(40) gives 0 to 39.
  int below(int n) { return int(next() % std::uint32_t(n)); }

 private:
  std::uint64_t m_state;
};

// Appends the count as HH:MM:SS:FF at 25 fps after wrapping it to one day; 90123 frames gives
// 01:00:04:23 (3604 whole seconds, 23 frames left).
void appendTimecode(QString& out, std::uint64_t frames) {
  frames %= kDay;
  // Writes exactly two digits, which holds because every field is below 100 after the wrap, hours
  // at most 23.
  const auto two = [&out](std::uint64_t v) {
    out += QChar(u'0' + char16_t(v / 10));
    out += QChar(u'0' + char16_t(v % 10));
  };
  two(frames / (3600 * kFps));
  out += u':';
  two(frames / (60 * kFps) % 60);
  out += u':';
  two(frames / kFps % 60);
  out += u':';
  two(frames % kFps);
}

}  // namespace

GeneratedList generateList(qint64 lines) {
  QStringList phrases;
  for (const char* p : kPhrases) phrases.append(QString::fromUtf8(p));
  const QString crlf = QStringLiteral("\r\n");

  GeneratedList g;
  // A request shorter than the header still gets the whole header, so lines is raised to 12.
  g.lines = lines < kHeaderCount ? kHeaderCount : lines;
  QString& out = g.text;
  // Reserves about 80 characters per line, so the appends rarely reallocate.
  out.reserve(g.lines * 80);
  for (const char* h : kHeader) out += QString::fromUtf8(h) + crlf;

  // A fixed seed, with draws made only on subtitle lines, makes every call with one length give
  // the same text.
  Random random(0x4b616472656c6cull);
  std::uint64_t at = 3600ull * kFps;  // the list starts at 01:00:00:00
  int reel = 1;
  // Line kinds are tested in this order: index 999 is a reel comment, 500 a blank line, 97 an
  // italic tag (TRUE, being odd), 61 a scene comment, and every other index a subtitle.
  for (qint64 i = kHeaderCount; i < g.lines; ++i) {
    if (i % 1000 == 999) {
      out += QStringLiteral("// Rolle ") + QString::number(++reel) + crlf;
    } else if (i % 250 == 0) {
      out += crlf;  // a blank line between scenes
    } else if (i % 97 == 0) {
      out += (i % 2 ? QStringLiteral("$Italic = TRUE") : QStringLiteral("$Italic = FALSE")) + crlf;
    } else if (i % 61 == 0) {
      out += QStringLiteral("//   Szene ") + QString::number(i / 61) +
             QStringLiteral(" – Ort: Café") + crlf;
    } else {
      // The gap is 2 to 41 frames, so times only grow until the day wraps.
      at += 2 + random.below(40);  // the gap before the subtitle
      appendTimecode(out, at);
      out += QStringLiteral("\t,\t");
      at += 40 + random.below(80);  // shown 1.6 to 4.8 seconds
      appendTimecode(out, at);
      out += QStringLiteral("\t,\t");
      out += phrases[random.below(kPhraseCount)];
      // Three draws in four (1, 2 or 3) add a second line after a bar.
      if (random.below(4) != 0) {  // most subtitles have two lines
        out += u'|';
        out += phrases[random.below(kPhraseCount)];
      }
      out += crlf;
    }
  }
  // The bytes are encoded once from the finished text, so both fields hold the same list.
  g.utf8 = out.toUtf8();
  return g;
}

const GeneratedList& cachedList(qint64 lines) {
  static std::map<qint64, std::unique_ptr<GeneratedList>> cache;
  // cache[lines] inserts an empty slot on first use and the list is generated then; the returned
  // reference stays valid, since map nodes and the owned list never move.
  std::unique_ptr<GeneratedList>& slot = cache[lines];
  if (!slot) slot = std::make_unique<GeneratedList>(generateList(lines));
  return *slot;
}

}  // namespace bench
