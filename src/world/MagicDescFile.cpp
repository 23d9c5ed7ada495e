// Reading the magic description file "magicfile.mag": a 16-byte signature, the version, the
// magic records each followed by its depth-first stage tree, then the 32-byte effect records.
// Every field is read within the bytes at hand: a short or malformed file is refused whole and
// leaves both tables empty.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>

#include "core/Trace.h"
#include "platform/Files.h"
#include "world/MagicShowControl.h"

namespace {

// The version has to match exactly; ParseDesc refuses older and newer files alike.
constexpr DWORD kDescVersion = 65537;
constexpr std::size_t kSignatureSize = 16;
constexpr std::size_t kMagicFixedSize = 44;
constexpr std::size_t kNodeSize = 12;

// A bounded little-endian reader; a read past the end fails and stays failed.
class DescCursor {
 public:
  DescCursor(const BYTE* data, std::size_t size) : m_data(data), m_size(size) {}
  bool Bytes(void* out, std::size_t count) {
    // m_pos stays at or below m_size, so this subtraction cannot wrap, while m_pos + count could
    // for a huge count.
    if (m_failed || count > m_size - m_pos) {
      m_failed = true;
      return false;
    }
    std::memcpy(out, m_data + m_pos, count);
    m_pos += count;
    return true;
  }
  // The bytes are copied as they lie, so the value is right only on a little-endian machine.
  bool U32(DWORD& out) { return Bytes(&out, sizeof out); }
  bool U16(WORD& out) { return Bytes(&out, sizeof out); }
  std::size_t Left() const { return m_failed ? 0 : m_size - m_pos; }

 private:
  const BYTE* m_data;
  std::size_t m_size;
  std::size_t m_pos = 0;
  bool m_failed = false;
};

// Turns the flat run of nodes into linked ones. One reader serves the whole file and its counters
// belong to ParseDesc, so kMaxNodes limits the nodes of all magics together.
struct TreeReader {
  DescCursor& in;
  std::size_t& counted;
  std::size_t& nodes;
  std::function<StageNode*(StageNode*)> make;

  // Reads the node and its following siblings into `node`; children recurse one level deeper.
  bool Read(StageNode* node, int depth) {
    // Siblings are followed in this loop and only children recurse, so kMaxTreeDepth bounds the
    // stack however long a sibling chain is. Given A (child 1, sibling 1), B (0, 0), C (0, 0), B
    // becomes A's child, its Read returns, and C becomes A's sibling.
    while (true) {
      if (depth > CMagicShowControl::kMaxTreeDepth || ++nodes > CMagicShowControl::kMaxNodes) return false;
      WORD hasChild = 0;
      WORD hasSibling = 0;
      if (!in.U32(node->effect) || !in.U32(node->flags) || !in.U16(hasChild) || !in.U16(hasSibling)) return false;
      counted += kNodeSize;
      if (hasChild != 0) {
        node->child = make(node);
        if (node->child == nullptr || !Read(node->child, depth + 1)) return false;
      }
      if (hasSibling == 0) return true;
      node->sibling = make(node->parent);
      if (node->sibling == nullptr) return false;
      node = node->sibling;
    }
  }
};

}  // namespace

// m_nodes owns each node through its own unique_ptr, so the returned pointer stays valid while the
// vector grows, until ClearTables.
StageNode* CMagicShowControl::NewNode(StageNode* parent) {
  m_nodes.push_back(std::make_unique<StageNode>(StageNode{0, 0, parent, nullptr, nullptr}));
  return m_nodes.back().get();
}

// The indexes point into the record vectors and the records into m_nodes, so all must go together.
// Emptying the missing sets lets the next load report its gaps afresh.
void CMagicShowControl::ClearTables() {
  m_magicRecords.clear();
  m_effectRecords.clear();
  m_nodes.clear();
  m_magics.clear();
  m_effects.clear();
  m_wMagicCount = 0;
  m_wEffectCount = 0;
  m_missingMagics.clear();
  m_missingEffects.clear();
}

// insert tells whether the id is new, so an id is printed once per load; 0 stays silent.
void CMagicShowControl::ReportMissing(const char* what, int id, std::set<int>& reported) {
  if (id != 0 && reported.insert(id).second) std::printf("%s %d is not in the magic table: skipped\n", what, id);
}

// Fills the record vectors but not the indexes. After a false return they may be half filled, and
// ReadDescBuffer clears them.
bool CMagicShowControl::ParseDesc(const BYTE* data, std::size_t size, const char* name, std::size_t& counted) {
  DescCursor in(data, size);
  char signature[kSignatureSize];
  // Nine characters and a zero byte are compared; the last six signature bytes are read but may
  // hold anything.
  if (!in.Bytes(signature, sizeof signature) || std::memcmp(signature, "magic des\0", 10) != 0) {
    std::printf("%s:file not a validate magic describle file!\n", name);
    return false;
  }
  DWORD version = 0;
  if (!in.U32(version)) return false;
  if (version != kDescVersion) {
    std::printf("%s:file ver %d error;current should be %d!\n", name, static_cast<int>(version),
                static_cast<int>(kDescVersion));
    return false;
  }
  DWORD count = 0;
  // With 100 bytes left at most two records can follow (100 / 44), so a larger count fails before
  // reserve asks for memory.
  if (!in.U32(count) || count > in.Left() / kMagicFixedSize) return false;
  std::size_t nodes = 0;
  TreeReader tree{in, counted, nodes, [this](StageNode* parent) { return NewNode(parent); }};
  m_magicRecords.reserve(count);
  for (DWORD i = 0; i < count; ++i) {
    MagicRecord record{};
    WORD hasTree = 0;
    WORD siblingFlag = 0;
    if (!in.U32(record.kind) || !in.U32(record.flags) || !in.Bytes(record.name, sizeof record.name) ||
        !in.U32(record.stateIndex) || !in.U32(record.statusIndex) || !in.U32(record.auraIndex) ||
        !in.U32(record.fourth) || !in.U16(hasTree) || !in.U16(siblingFlag))
      return false;
    // BuildIndexes sizes m_magics by the largest kind, so this limit also bounds that table.
    if (record.kind > kMaxId) return false;
    record.name[sizeof record.name - 1] = '\0';
    counted += kMagicFixedSize;
    // The root is made here, not read, even for a magic without stages. The first node in the file
    // becomes its child, which is where GetFirstEffect looks.
    record.root = NewNode(nullptr);
    if (hasTree != 0) {
      record.root->child = NewNode(record.root);
      if (!tree.Read(record.root->child, 1)) return false;
    }
    m_magicRecords.push_back(record);
  }
  DWORD effects = 0;
  if (!in.U32(effects) || effects > in.Left() / sizeof(EffectRecord)) return false;
  m_effectRecords.resize(effects);
  for (EffectRecord& effect : m_effectRecords)
    if (!in.Bytes(&effect, sizeof effect)) return false;
  // 24 is signature, version and magic count, 4 the effect count. One magic with one node and one
  // effect give 44 + 12 + 24 + 4 + 32 = 116.
  counted += 24 + 4 + sizeof(EffectRecord) * effects;
  return true;
}

// Builds tables addressed by id, with null in the gaps; of two records with one id the later wins.
// Kinds 2 and 5 give six slots and m_wMagicCount 5, the largest kind rather than the number of
// records. The slots point into the record vectors, which must not grow afterwards.
void CMagicShowControl::BuildIndexes() {
  DWORD largest = 0;
  for (const MagicRecord& record : m_magicRecords) largest = std::max(largest, record.kind);
  m_magics.assign(m_magicRecords.empty() ? 0 : largest + 1, nullptr);
  for (MagicRecord& record : m_magicRecords) m_magics[record.kind] = &record;
  m_wMagicCount = static_cast<WORD>(largest);

  WORD largestId = 0;
  for (const EffectRecord& effect : m_effectRecords) largestId = std::max(largestId, effect.id);
  m_effects.assign(m_effectRecords.empty() ? 0 : largestId + 1u, nullptr);
  for (const EffectRecord& effect : m_effectRecords) m_effects[effect.id] = &effect;
  m_wEffectCount = largestId;
}

int CMagicShowControl::ReadDescBuffer(const BYTE* data, std::size_t size, const char* name) {
  TRACE_SCOPE("CMagicShowControl::ReadDescFile");
  ClearTables();
  std::size_t counted = 0;
  if (data == nullptr || !ParseDesc(data, size, name, counted)) {
    ClearTables();
    return 0;
  }
  std::printf("[%s] file read end;ReadBytes = %d!\n", name, static_cast<int>(counted));
  BuildIndexes();
  return static_cast<int>(counted);
}

int CMagicShowControl::ReadDescFile(const char* path) {
  TRACE_SCOPE("CMagicShowControl::ReadDescFile");
  std::vector<BYTE> bytes;
  std::FILE* file = platform::OpenFile(path, "rb");
  if (file == nullptr) {
    ClearTables();
    std::printf("%s:file open error!\n", path);
    return 0;
  }
  BYTE chunk[65536];
  std::size_t got = 0;
  // At most one chunk is kept beyond kMaxFileSize before the loop stops and the size check below
  // refuses the file.
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0 && bytes.size() <= kMaxFileSize)
    bytes.insert(bytes.end(), chunk, chunk + got);
  std::fclose(file);
  if (bytes.size() > kMaxFileSize) {
    ClearTables();
    return 0;
  }
  return ReadDescBuffer(bytes.data(), bytes.size(), path);
}

// Index 0 means no key, so slot 0 is not written; when records share a slot the last one stays.
void CMagicShowControl::FillKeyTables() {
  for (const MagicRecord& record : m_magicRecords) {
    const WORD kind = static_cast<WORD>(record.kind);
    if (record.stateIndex > 0 && record.stateIndex < kKeyTableA) m_keysA[record.stateIndex] = kind;
    if (record.statusIndex > 0 && record.statusIndex < kKeyTableB) m_keysB[record.statusIndex] = kind;
    // Only the low byte counts: 257 lands in slot 1 and 256 is skipped.
    const BYTE aura = static_cast<BYTE>(record.auraIndex);
    if ((record.flags & kMagicAuraValid) != 0 && aura != 0) m_keysC[aura] = kind;
  }
}

void CMagicShowControl::ClearKeyTables() {
  std::memset(m_keysA, 0, sizeof m_keysA);
  std::memset(m_keysB, 0, sizeof m_keysB);
  std::memset(m_keysC, 0, sizeof m_keysC);
}

// The keys are cleared first because FillKeyTables writes only the slots that records name. A
// refused file leaves no records, so the keys stay zero and the result is 0.
int CMagicShowControl::LoadDescBuffer(const BYTE* data, std::size_t size, const char* name) {
  TRACE_SCOPE("CMagicShowControl::LoadDescFile");
  ClearKeyTables();
  ReadDescBuffer(data, size, name);
  FillKeyTables();
  return m_wMagicCount;
}

int CMagicShowControl::LoadDescFile(const char* path) {
  TRACE_SCOPE("CMagicShowControl::LoadDescFile");
  ClearKeyTables();
  ReadDescFile(path);
  FillKeyTables();
  return m_wMagicCount;
}

const MagicRecord* CMagicShowControl::GetMagic(int kind) const {
  const MagicRecord* record = kind >= 1 && kind <= m_wMagicCount && static_cast<std::size_t>(kind) < m_magics.size()
                                  ? m_magics[static_cast<std::size_t>(kind)]
                                  : nullptr;
  if (record == nullptr) ReportMissing("magic", kind, m_missingMagics);
  return record;
}

int CMagicShowControl::GetMagicParam(int kind) const {
  const MagicRecord* record = GetMagic(kind);
  return record != nullptr ? static_cast<int>(record->stateIndex) : 0;
}

const EffectRecord* CMagicShowControl::GetEffectEntry(int id, int& count) const {
  // This is the largest effect id, set even when the lookup fails.
  count = m_wEffectCount;
  const EffectRecord* effect = id >= 1 && id <= m_wEffectCount && static_cast<std::size_t>(id) < m_effects.size()
                                   ? m_effects[static_cast<std::size_t>(id)]
                                   : nullptr;
  if (effect == nullptr) ReportMissing("effect", id, m_missingEffects);
  return effect;
}

const EffectRecord* CMagicShowControl::GetEffectEntry(int id) const {
  int count = 0;
  return GetEffectEntry(id, count);
}

// The lowest set bit from 1 to 7 decides and bit 0 is ignored: mask 12 has bits 2 and 3, so slot 2
// is returned, even if it holds 0.
int CMagicShowControl::GetStateMagic(DWORD mask) const {
  for (int bit = 1; bit <= 7; ++bit)
    if ((mask >> bit) & 1) return m_keysA[bit];
  return 0;
}

const EffectRecord* CMagicShowControl::GetFirstEffect(int kind) const {
  const MagicRecord* record = GetMagic(kind);
  if (record == nullptr || record->root == nullptr || record->root->child == nullptr) return nullptr;
  return GetEffectEntry(static_cast<int>(record->root->child->effect));
}

bool CMagicShowControl::GetEffectImages(int kind, EffectImages& out) const {
  const EffectRecord* effect = GetFirstEffect(kind);
  if (effect == nullptr) return false;
  out = {effect->file + 80, effect->base, effect->directions, effect->stride, effect->blend};
  return true;
}
