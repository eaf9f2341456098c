/*
 * Each element is an 8-byte Ref: an offset and length into m_source, or into m_store when the top
 * bit of the length is set. A null text is the default Ref, whose offset is kNullOffset. refFor
 * chooses where a text goes: a view into m_source becomes a slice, and any other text is appended
 * to the store. set writes a text over its old store text when it fits. m_storeLive counts the
 * store characters still referenced, so refFor can compact the store once most of it is garbage.
 */
#include "engine/model/text_column.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace model {

namespace {

// A zero-length slice points here, so that an empty element reads as empty and not as null.
const char16_t kEmpty[1] = {0};

// Whether the characters of text lie within [begin, begin + size].
bool within(QStringView text, const QChar* begin, qsizetype size) {
  if (!begin || text.isNull()) return false;
  // std::less_equal gives a total order even for pointers into unrelated arrays, where plain <=
  // would not.
  const QChar* p = reinterpret_cast<const QChar*>(text.data());
  return std::less_equal<const QChar*>()(begin, p) &&
         std::less_equal<const QChar*>()(p + text.size(), begin + size);
}

}  // namespace

TextColumn::TextColumn(qsizetype n) : m_refs(std::max<qsizetype>(n, 0)) {}

TextColumn::TextColumn(qsizetype n, const QString& source)
    : m_refs(std::max<qsizetype>(n, 0)), m_source(source) {}

TextColumn::TextColumn(std::initializer_list<QString> texts) {
  m_refs.reserve(qsizetype(texts.size()));
  for (const QString& t : texts) append(t);
}

TextColumn::TextColumn(const QList<QString>& texts) {
  m_refs.reserve(texts.size());
  for (const QString& t : texts) append(t);
}

void TextColumn::resize(qsizetype n) {
  n = std::max<qsizetype>(n, 0);
  if (n == 0) {
    // Fresh lists and strings let go of the shared text, the store and their capacity, not just
    // the elements.
    m_refs = QList<Ref>();
    m_source = QString();
    m_store = QString();
    m_storeLive = 0;
    return;
  }
  // Cut-off elements give back their store characters, so the garbage count that triggers
  // compaction stays right.
  for (qsizetype i = n; i < m_refs.size(); ++i) release(m_refs.at(i));
  m_refs.resize(n);
}

QStringView TextColumn::view(qsizetype i) const {
  Q_ASSERT(i >= 0 && i < m_refs.size());
  const Ref r = m_refs.at(i);
  // For example, a length of 0x80000005 means five characters in the store at r.offset.
  const qsizetype length = r.length & ~kInStore;
  if (r.length & kInStore) return QStringView(m_store.constData() + r.offset, length);
  if (r.offset == kNullOffset) return QStringView();
  if (length == 0) return QStringView(kEmpty, 0);
  return QStringView(m_source.constData() + r.offset, length);
}

bool TextColumn::isNull(qsizetype i) const { return view(i).isNull(); }

QString TextColumn::at(qsizetype i) const {
  const QStringView v = view(i);
  if (v.isNull()) return QString();
  // This returns a non-null empty QString, keeping the null/empty distinction that the view
  // carries.
  if (v.isEmpty()) return QString(QLatin1StringView(""));
  return v.toString();
}

QString TextColumn::value(qsizetype i) const { return i >= 0 && i < size() ? at(i) : QString(); }

void TextColumn::release(const Ref& r) {
  if (r.length & kInStore) m_storeLive -= r.length & ~kInStore;
}

TextColumn::Ref TextColumn::refFor(QStringView text) {
  if (text.isNull()) return Ref{};
  // The top bit of the length is the store mark, so a text can be at most 31 bits long.
  if (text.size() > kMaxLength) throw std::bad_alloc();
  if (within(text, m_source.constData(), m_source.size())) {
    const qsizetype offset = reinterpret_cast<const QChar*>(text.data()) - m_source.constData();
    // Offset 0xFFFFFFFF marks null, so a slice that would start there falls through to the store.
    if (offset < qsizetype(kNullOffset))
      return Ref{std::uint32_t(offset), std::uint32_t(text.size())};
  }
  // A text taken from the store itself is copied out first: the store may
  // move while it grows.
  QString own;
  if (within(text, m_store.constData(), m_store.size())) {
    own = text.toString();
    text = own;
  }
  const qsizetype garbage = m_store.size() - m_storeLive;
  // For example, a store of 10000 characters with 3000 live has 7000 of garbage, which is over
  // 4096 and over 3000, so it is packed first.
  if (garbage > 4096 && garbage > m_storeLive) compactStore(text.size());
  const qsizetype offset = m_store.size();
  // Store offsets must stay below kNullOffset as well.
  if (offset + text.size() >= qsizetype(kNullOffset)) throw std::bad_alloc();
  m_store.append(text);
  m_storeLive += text.size();
  return Ref{std::uint32_t(offset), std::uint32_t(text.size()) | kInStore};
}

void TextColumn::compactStore(qsizetype extra) {
  QString packed;
  // Room for the text about to be appended, so that appending does not regrow the packed store;
  // m_storeLive is unchanged because every live text is copied.
  packed.reserve(m_storeLive + extra);
  for (Ref& r : m_refs) {
    if (!(r.length & kInStore)) continue;
    const qsizetype length = r.length & ~kInStore;
    const qsizetype offset = packed.size();
    packed.append(QStringView(m_store.constData() + r.offset, length));
    r.offset = std::uint32_t(offset);
  }
  m_store = std::move(packed);
}

void TextColumn::set(qsizetype i, QStringView text) {
  Q_ASSERT(i >= 0 && i < m_refs.size());
  const Ref old = m_refs.at(i);
  const qsizetype oldLength = old.length & ~kInStore;
  // A text no longer than the one it replaces in the store is written over
  // it: a list converted again needs no new room for its timecodes.
  if ((old.length & kInStore) && !text.isNull() && text.size() <= oldLength &&
      !within(text, m_source.constData(), m_source.size())) {
    // Slices of the source are not copied in, so they stay slices and use no store.
    QChar* d = m_store.data() + old.offset;  // detaches a store shared with a copy
    std::memmove(static_cast<void*>(d), text.data(), size_t(text.size()) * sizeof(QChar));
    // A shorter text leaves its old tail as garbage.
    m_storeLive -= oldLength - text.size();
    m_refs[i] = Ref{old.offset, std::uint32_t(text.size()) | kInStore};
    return;
  }
  release(old);
  m_refs[i] = Ref{};  // a compaction must not count the old text
  m_refs[i] = refFor(text);
}

void TextColumn::append(QStringView text) { m_refs.append(refFor(text)); }

void TextColumn::reserveStore(qsizetype chars) {
  if (chars > m_store.capacity()) m_store.reserve(chars);
}

memory::MemoryRoom TextColumn::elementRoom() const {
  // Capacity rather than size, so that warming covers the room the next appends will fill.
  return {m_refs.constData(), std::size_t(m_refs.capacity()) * sizeof(Ref)};
}

memory::MemoryRoom TextColumn::storeRoom() const {
  return {m_store.constData(), std::size_t(m_store.capacity()) * sizeof(QChar)};
}

QList<QString> TextColumn::toList() const {
  QList<QString> out;
  out.reserve(size());
  for (qsizetype i = 0; i < size(); ++i) out.append(at(i));
  return out;
}

bool operator==(const TextColumn& a, const TextColumn& b) {
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i)
    if (a.view(i) != b.view(i)) return false;
  return true;
}

bool operator==(const TextColumn& a, const QList<QString>& b) {
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i)
    if (a.view(i) != QStringView(b.at(i))) return false;
  return true;
}

}  // namespace model
