/*
 * Saves a Detour navigation mesh to disk and loads it back only when it matches the expected
 * build. WriteCache packs grid parameters and tiles into a payload, prefixes a header with
 * versions, build hash, size and checksum, and swaps the file in through a temporary one.
 * ReadCache tests the header and parameters, then ReadTiles copies and checks each tile before
 * adding it to a mesh. The order matters, since later checks index memory using counts that
 * earlier ones have bounded. The caller's mesh is replaced only once the whole file has been
 * accepted.
 */
#include "engine/nav/nav_cache_file.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/nav/nav_hash.h"

namespace eng::nav_internal {
namespace {

// A cache this large is not one we wrote; refuse it before reading it into memory.
constexpr std::uint64_t kMaxCacheBytes = 1ull << 30;
// These two limits, 16384 tiles and 32768 polygons per tile, bound what a file's parameters may
// ask for before they reach Detour.
constexpr int kMaxTiles = 1 << 14;
constexpr int kMaxPolys = 1 << 15;
// Five floats (origin x, y, z, tile width and height) and two 32-bit counts make 28 bytes, in the
// order WriteCache puts them.
constexpr std::size_t kParamsSize = 7 * 4;

// Appends the raw bytes of values with no padding between them, in the byte order of the machine
// that writes. Put suits only plain types without pointers, and callers cast to fixed-width
// integers where the size on disk matters.
class ByteWriter {
 public:
  template <class T>
  void Put(const T& value) {
    const auto* p = reinterpret_cast<const unsigned char*>(&value);
    bytes_.insert(bytes_.end(), p, p + sizeof(T));
  }
  void PutBytes(const unsigned char* data, std::size_t size) {
    bytes_.insert(bytes_.end(), data, data + size);
  }
  std::vector<unsigned char>& bytes() { return bytes_; }

 private:
  std::vector<unsigned char> bytes_;
};

// Walks a borrowed buffer, which must outlive the reader. offset_ never exceeds size_, and a
// refused read leaves it where it was.
class ByteReader {
 public:
  ByteReader(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}
  template <class T>
  bool Get(T& value) {
    if (size_ - offset_ < sizeof(T)) return false;
    // A field may start at any offset, so it is copied out rather than read through a cast
    // pointer.
    std::memcpy(&value, data_ + offset_, sizeof(T));
    offset_ += sizeof(T);
    return true;
  }
  // Hands out a pointer into the buffer, not a copy, or null when fewer bytes are left. The test
  // subtracts from size_ because offset_ + size could wrap for a huge size.
  const unsigned char* Take(std::size_t size) {
    if (size_ - offset_ < size) return nullptr;
    const unsigned char* p = data_ + offset_;
    offset_ += size;
    return p;
  }
  std::size_t remaining() const { return size_ - offset_; }

 private:
  const unsigned char* data_;
  std::size_t size_;
  std::size_t offset_ = 0;
};

NavCacheResult Fail(NavCacheStatus status, const std::string& path, const std::string& what) {
  return {status, "navigation cache " + path + ": " + what};
}

// Rounds up to a multiple of four: 13 becomes 16 and 12 stays 12.
std::int64_t Align4(std::int64_t n) { return (n + 3) & ~std::int64_t{3}; }

bool FiniteArray(const float* v, std::int64_t count) {
  for (std::int64_t i = 0; i < count; ++i) {
    if (!std::isfinite(v[i])) return false;
  }
  return true;
}

// The section sizes Detour assumes when it lays a tile out in place.
std::int64_t ExpectedTileSize(const dtMeshHeader& h) {
  // The 12s are three floats per vertex and the 4 is the bytes of one detail triangle. The sum is
  // done in 64 bits so that counts up to 1 << 24 cannot overflow it.
  return Align4(sizeof(dtMeshHeader)) + Align4(std::int64_t{12} * h.vertCount) +
         Align4(static_cast<std::int64_t>(sizeof(dtPoly)) * h.polyCount) +
         Align4(static_cast<std::int64_t>(sizeof(dtLink)) * h.maxLinkCount) +
         Align4(static_cast<std::int64_t>(sizeof(dtPolyDetail)) * h.detailMeshCount) +
         Align4(std::int64_t{12} * h.detailVertCount) + Align4(std::int64_t{4} * h.detailTriCount) +
         Align4(static_cast<std::int64_t>(sizeof(dtBVNode)) * h.bvNodeCount) +
         Align4(static_cast<std::int64_t>(sizeof(dtOffMeshConnection)) * h.offMeshConCount);
}

// Returns an empty string when no check fails, otherwise a phrase that reads on after the tile's
// name, as in "tile 3 has impossible element counts". The caller must already know that the data
// is at least one header long.
std::string ValidateHeader(const dtMeshHeader& h, std::size_t size, int maxPolys) {
  if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) {
    return "is not Detour tile data of this version";
  }
  // Our tiles never carry off-mesh links, so any are a sign of damage.
  const bool countsOk =
      h.polyCount >= 1 && h.polyCount <= maxPolys && h.vertCount >= 3 && h.vertCount <= 0xffff &&
      h.maxLinkCount >= 1 && h.maxLinkCount <= (1 << 24) && h.detailMeshCount == h.polyCount &&
      h.detailVertCount >= 0 && h.detailVertCount <= (1 << 24) && h.detailTriCount >= 0 &&
      h.detailTriCount <= (1 << 24) && h.bvNodeCount >= 1 && h.bvNodeCount <= h.polyCount * 2 &&
      h.offMeshConCount == 0 && h.offMeshBase == h.polyCount && h.layer == 0;
  if (!countsOk) return "has impossible element counts";
  // Later section offsets come from these same counts, so an exact match keeps the sections inside
  // the buffer.
  if (ExpectedTileSize(h) != static_cast<std::int64_t>(size)) {
    return "is " + std::to_string(size) + " bytes but its counts need " +
           std::to_string(ExpectedTileSize(h));
  }
  if (!FiniteArray(h.bmin, 3) || !FiniteArray(h.bmax, 3) || !std::isfinite(h.bvQuantFactor) ||
      h.bvQuantFactor <= 0.0f || !std::isfinite(h.walkableHeight) ||
      !std::isfinite(h.walkableRadius) || !std::isfinite(h.walkableClimb)) {
    return "has non-finite bounds or agent sizes";
  }
  // Detour quantises query boxes to 16 bits inside these bounds.
  for (int i = 0; i < 3; ++i) {
    // A 48 metre span at a factor of 3.33 needs about 160 steps. The finite test has to come
    // first, as a NaN would pass both comparisons below.
    const float span = h.bmax[i] - h.bmin[i];
    if (span < 0.0f || span * h.bvQuantFactor > 65535.0f) return "has bounds out of range";
  }
  return {};
}

std::string ValidatePolys(const dtMeshHeader& h, const dtPoly* polys) {
  for (int i = 0; i < h.polyCount; ++i) {
    const dtPoly& p = polys[i];
    if (p.getType() != DT_POLYTYPE_GROUND || p.vertCount < 3 ||
        p.vertCount > DT_VERTS_PER_POLYGON) {
      return "polygon " + std::to_string(i) + " has a bad type or vertex count";
    }
    for (int j = 0; j < p.vertCount; ++j) {
      if (p.verts[j] >= h.vertCount)
        return "polygon " + std::to_string(i) + " indexes past the vertices";
      const unsigned short nei = p.neis[j];
      const bool external = (nei & DT_EXT_LINK) != 0;
      // Zero marks an edge without a neighbour, and neighbours in the same tile are stored as
      // index plus one, so with 5 polygons the value 5 is valid and names polygon 4. An external
      // edge keeps the tile side, 0 to 7, in its low byte.
      if ((external && (nei & 0xff) > 7) || (!external && nei > h.polyCount)) {
        return "polygon " + std::to_string(i) + " has a bad neighbour";
      }
    }
  }
  return {};
}

// Runs after ValidatePolys has bounded each polygon's vertCount. One index serves both polys and
// details because ValidateHeader requires equal counts.
std::string ValidateDetail(const dtMeshHeader& h, const dtPoly* polys, const dtPolyDetail* details,
                           const unsigned char* tris) {
  for (int i = 0; i < h.polyCount; ++i) {
    const dtPolyDetail& d = details[i];
    // The sums are made in 64 bits because a 32-bit base plus a count could wrap round to a small
    // number.
    if (std::uint64_t{d.vertBase} + d.vertCount > static_cast<std::uint64_t>(h.detailVertCount) ||
        std::uint64_t{d.triBase} + d.triCount > static_cast<std::uint64_t>(h.detailTriCount)) {
      return "detail mesh " + std::to_string(i) + " reaches past its arrays";
    }
    // Triangle indexes cover the polygon's own corners first and then its extra detail vertices:
    // with 5 corners and 2 extras, 0 to 6 are allowed.
    const int corners = polys[i].vertCount + d.vertCount;
    for (unsigned t = 0; t < d.triCount; ++t) {
      const unsigned char* tri = &tris[(d.triBase + t) * 4];
      if (tri[0] >= corners || tri[1] >= corners || tri[2] >= corners) {
        return "detail mesh " + std::to_string(i) + " has a triangle indexing past its vertices";
      }
    }
  }
  return {};
}

std::string ValidateTree(const dtMeshHeader& h, const dtBVNode* nodes) {
  for (int i = 0; i < h.bvNodeCount; ++i) {
    // Inner nodes store the skip as a negative number. Node 2 holding -5 jumps to 7, which is
    // allowed with 7 nodes, because landing one past the end finishes the walk, and refused with
    // 6.
    const int index = nodes[i].i;
    // A leaf names a polygon; an inner node names how far to skip when its box misses.
    if ((index >= 0 && index >= h.polyCount) ||
        (index < 0 && std::int64_t{i} - index > h.bvNodeCount)) {
      return "bounding tree node " + std::to_string(i) + " points out of range";
    }
  }
  return {};
}

bool ValidParams(const dtNavMeshParams& p) {
  const bool finite =
      FiniteArray(p.orig, 3) && std::isfinite(p.tileWidth) && std::isfinite(p.tileHeight);
  return finite && p.tileWidth > 0.0f && p.tileHeight > 0.0f && p.maxTiles >= 1 &&
         p.maxTiles <= kMaxTiles && p.maxPolys >= 1 && p.maxPolys <= kMaxPolys;
}

// The grid is computed the same way every time, so a sound file matches it bit for bit.
bool SameGrid(const dtNavMeshParams& a, const dtNavMeshParams& b) {
  // Comparing bytes leaves no tolerance: even 0.0 and -0.0 count as different.
  return std::memcmp(a.orig, b.orig, sizeof(a.orig)) == 0 &&
         std::memcmp(&a.tileWidth, &b.tileWidth, sizeof(float)) == 0 &&
         std::memcmp(&a.tileHeight, &b.tileHeight, sizeof(float)) == 0 &&
         a.maxTiles == b.maxTiles && a.maxPolys == b.maxPolys;
}

// A tile sits on a cell of the grid and its box lies within that cell, widened by at most a
// tile on each side (the bake's border is a few cells).
std::string TileOutsideTheGrid(const dtMeshHeader& h, const CacheFit& fit) {
  // Detour calls the grid row y, but it runs along world z, hence tilesZ here and orig[2] below.
  if (h.x < 0 || h.x >= fit.tilesX || h.y < 0 || h.y >= fit.tilesZ) {
    return "lies outside the tile grid";
  }
  const float w = fit.params.tileWidth;
  // With an origin of 0, a width of 48 and x = 2, the cell spans 96 to 144 and the box may lie
  // anywhere from 48 to 192.
  const float lo[2] = {fit.params.orig[0] + static_cast<float>(h.x - 1) * w,
                       fit.params.orig[2] + static_cast<float>(h.y - 1) * w};
  const float hi[2] = {fit.params.orig[0] + static_cast<float>(h.x + 2) * w,
                       fit.params.orig[2] + static_cast<float>(h.y + 2) * w};
  const bool inside =
      h.bmin[0] >= lo[0] && h.bmax[0] <= hi[0] && h.bmin[2] >= lo[1] && h.bmax[2] <= hi[1];
  return inside ? std::string() : "reaches outside its cell of the grid";
}

// Loads the whole file, reporting an absent one as Missing rather than IoError. An empty file
// succeeds here and is refused by ReadCache as shorter than its header.
NavCacheResult ReadFile(const std::string& path, std::vector<unsigned char>& bytes) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) {
    if (!std::filesystem::exists(path)) return Fail(NavCacheStatus::Missing, path, "no such file");
    return Fail(NavCacheStatus::IoError, path, ec.message());
  }
  if (size > kMaxCacheBytes) return Fail(NavCacheStatus::Corrupt, path, "is implausibly large");
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return Fail(NavCacheStatus::IoError, path, std::strerror(errno));
  bytes.resize(static_cast<std::size_t>(size));
  const std::size_t read = bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  if (read != bytes.size()) return Fail(NavCacheStatus::IoError, path, "short read");
  return {};
}

// Copies each tile into memory Detour may own and adds it, so a half-read file adds nothing.
NavCacheResult ReadTiles(ByteReader& in, const std::string& path, const CacheFit& fit,
                         DetourMesh& out) {
  const dtNavMeshParams& params = fit.params;
  std::uint32_t tileCount = 0;
  // We never write a mesh without tiles: a level with no walkable ground fails to bake.
  if (!in.Get(tileCount) || tileCount == 0 ||
      tileCount > static_cast<std::uint32_t>(params.maxTiles)) {
    return Fail(NavCacheStatus::Corrupt, path, "has a bad tile count");
  }
  // Built locally, so an early return destroys the partial mesh along with the tiles it has taken
  // over.
  DetourMesh mesh(dtAllocNavMesh());
  if (!mesh || dtStatusFailed(mesh->init(&params))) {
    return Fail(NavCacheStatus::Corrupt, path, "has mesh parameters Detour rejects");
  }
  for (std::uint32_t t = 0; t < tileCount; ++t) {
    const std::string tileName = "tile " + std::to_string(t) + " ";
    std::uint32_t size = 0;
    const unsigned char* bytes = in.Get(size) ? in.Take(size) : nullptr;
    if (!bytes) return Fail(NavCacheStatus::Corrupt, path, tileName + "is cut short");
    // A stated size of 0 still asks for one byte, so that null can only mean a failed allocation;
    // ValidateTileData then refuses the tile as smaller than a header.
    DetourBuffer data(static_cast<unsigned char*>(dtAlloc(size ? size : 1, DT_ALLOC_PERM)));
    if (!data) return Fail(NavCacheStatus::IoError, path, "out of memory");
    std::memcpy(data.get(), bytes, size);
    std::string fault = ValidateTileData(data.get(), size, params.maxPolys);
    if (fault.empty()) {
      fault = TileOutsideTheGrid(*reinterpret_cast<const dtMeshHeader*>(data.get()), fit);
    }
    if (!fault.empty()) return Fail(NavCacheStatus::Corrupt, path, tileName + fault);
    const dtStatus added =
        mesh->addTile(data.get(), static_cast<int>(size), DT_TILE_FREE_DATA, 0, nullptr);
    if (dtStatusFailed(added)) {
      return Fail(NavCacheStatus::Corrupt, path, tileName + "was refused (a duplicate position?)");
    }
    // Release has to wait for success: a refused tile still belongs to data, which frees it on
    // return.
    data.release();  // the mesh frees it now
  }
  if (in.remaining() != 0) return Fail(NavCacheStatus::Corrupt, path, "has bytes after its tiles");
  out = std::move(mesh);
  return {};
}

}  // namespace

// The sections are read in place through casts, so data must be aligned for the floats and
// integers in them.
std::string ValidateTileData(const unsigned char* data, std::size_t size, int maxPolys) {
  if (size < sizeof(dtMeshHeader)) return "is smaller than a tile header";
  const auto* h = reinterpret_cast<const dtMeshHeader*>(data);
  std::string fault = ValidateHeader(*h, size, maxPolys);
  if (!fault.empty()) return fault;
  // From here d steps through the sections in the order ExpectedTileSize adds them up, which
  // ValidateHeader has matched against size.
  const unsigned char* d = data + Align4(sizeof(dtMeshHeader));
  const auto* verts = reinterpret_cast<const float*>(d);
  d += Align4(std::int64_t{12} * h->vertCount);
  const auto* polys = reinterpret_cast<const dtPoly*>(d);
  d += Align4(static_cast<std::int64_t>(sizeof(dtPoly)) * h->polyCount);
  // Links are stepped over unread, because Detour builds them itself when the tile is added.
  d += Align4(static_cast<std::int64_t>(sizeof(dtLink)) * h->maxLinkCount);
  const auto* details = reinterpret_cast<const dtPolyDetail*>(d);
  d += Align4(static_cast<std::int64_t>(sizeof(dtPolyDetail)) * h->detailMeshCount);
  const auto* detailVerts = reinterpret_cast<const float*>(d);
  d += Align4(std::int64_t{12} * h->detailVertCount);
  const unsigned char* detailTris = d;
  d += Align4(std::int64_t{4} * h->detailTriCount);
  const auto* tree = reinterpret_cast<const dtBVNode*>(d);
  if (!FiniteArray(verts, std::int64_t{3} * h->vertCount) ||
      !FiniteArray(detailVerts, std::int64_t{3} * h->detailVertCount)) {
    return "has non-finite vertices";
  }
  fault = ValidatePolys(*h, polys);
  if (fault.empty()) fault = ValidateDetail(*h, polys, details, detailTris);
  if (fault.empty()) fault = ValidateTree(*h, tree);
  return fault;
}

NavCacheResult WriteCache(const dtNavMesh& mesh, std::uint64_t buildHash, const std::string& path) {
  // The payload is assembled first because the header in front of it holds its size and checksum.
  ByteWriter payload;
  const dtNavMeshParams* params = mesh.getParams();
  for (float v : params->orig) payload.Put(v);
  payload.Put(params->tileWidth);
  payload.Put(params->tileHeight);
  payload.Put(static_cast<std::int32_t>(params->maxTiles));
  payload.Put(static_cast<std::int32_t>(params->maxPolys));
  std::uint32_t tileCount = 0;
  // Slots without a header are empty. They are sifted out in a pass of their own because the count
  // goes before the first tile.
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    if (mesh.getTile(i)->header) ++tileCount;
  }
  payload.Put(tileCount);
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    if (!tile->header) continue;
    payload.Put(static_cast<std::uint32_t>(tile->dataSize));
    payload.PutBytes(tile->data, static_cast<std::size_t>(tile->dataSize));
  }
  const std::vector<unsigned char>& body = payload.bytes();

  ByteWriter file;
  // ReadCache picks these fields up in the same order and widths, so a change of layout belongs in
  // both and calls for a new kCacheFormatVersion.
  file.PutBytes(reinterpret_cast<const unsigned char*>(kCacheMagic), sizeof(kCacheMagic));
  file.Put(kCacheFormatVersion);
  file.Put(static_cast<std::uint32_t>(DT_NAVMESH_VERSION));
  file.Put(buildHash);
  file.Put(static_cast<std::uint64_t>(body.size()));
  file.Put(Fnv1a(body.data(), body.size()));
  file.PutBytes(body.data(), body.size());

  // Writing to a neighbouring file first leaves an existing cache intact if the write fails
  // midway, for instance on a full disk.
  const std::string temp = path + ".tmp";
  std::FILE* out = std::fopen(temp.c_str(), "wb");
  if (!out) return Fail(NavCacheStatus::IoError, path, std::strerror(errno));
  const std::vector<unsigned char>& bytes = file.bytes();
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  // Closing flushes buffered bytes, so it can fail even after fwrite reported success. It runs in
  // both cases, so the handle is not leaked.
  const bool closed = std::fclose(out) == 0;
  std::error_code ec;
  if (!written || !closed) {
    std::filesystem::remove(temp, ec);
    return Fail(NavCacheStatus::IoError, path, "could not write the whole file");
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    return Fail(NavCacheStatus::IoError, path, "could not replace the file: " + ec.message());
  }
  return {};
}

// Stale means a file from another format or build, while Corrupt means its contents contradict
// themselves or the level's grid. On failure mesh keeps what it held.
NavCacheResult ReadCache(const std::string& path, std::uint64_t expectedHash, const CacheFit& fit,
                         DetourMesh& mesh) {
  std::vector<unsigned char> bytes;
  NavCacheResult read = ReadFile(path, bytes);
  if (!read.ok()) return read;
  if (bytes.size() < kCacheHeaderSize) {
    return Fail(NavCacheStatus::Corrupt, path,
                "is " + std::to_string(bytes.size()) + " bytes, shorter than its header");
  }
  if (std::memcmp(bytes.data(), kCacheMagic, sizeof(kCacheMagic)) != 0) {
    return Fail(NavCacheStatus::Corrupt, path, "is not a navigation mesh cache");
  }
  // After the magic come 4 + 4 + 8 + 8 + 8 = 32 bytes, read into types of exactly those widths.
  ByteReader header(bytes.data() + sizeof(kCacheMagic), kCacheHeaderSize - sizeof(kCacheMagic));
  std::uint32_t format = 0, detour = 0;
  std::uint64_t hash = 0, payloadSize = 0, checksum = 0;
  header.Get(format);
  header.Get(detour);
  header.Get(hash);
  header.Get(payloadSize);
  header.Get(checksum);
  // The versions are judged before the hash and checksum, because another format may give the
  // remaining fields a different meaning.
  if (format != kCacheFormatVersion || detour != static_cast<std::uint32_t>(DT_NAVMESH_VERSION)) {
    return Fail(NavCacheStatus::Stale, path, "was written in another format version");
  }
  if (hash != expectedHash) {
    return Fail(NavCacheStatus::Stale, path, "was baked from other geometry or settings");
  }
  const std::size_t bodySize = bytes.size() - kCacheHeaderSize;
  if (payloadSize != bodySize) {
    return Fail(NavCacheStatus::Corrupt, path,
                "holds " + std::to_string(bodySize) + " payload bytes, its header says " +
                    std::to_string(payloadSize));
  }
  const unsigned char* body = bytes.data() + kCacheHeaderSize;
  // The checksum covers the payload alone and is tested before anything in it is parsed.
  if (Fnv1a(body, bodySize) != checksum) {
    return Fail(NavCacheStatus::Corrupt, path, "fails its checksum");
  }
  ByteReader in(body, bodySize);
  dtNavMeshParams params{};
  std::int32_t maxTiles = 0, maxPolys = 0;
  const bool got = in.remaining() >= kParamsSize && in.Get(params.orig[0]) &&
                   in.Get(params.orig[1]) && in.Get(params.orig[2]) && in.Get(params.tileWidth) &&
                   in.Get(params.tileHeight) && in.Get(maxTiles) && in.Get(maxPolys);
  params.maxTiles = maxTiles;
  params.maxPolys = maxPolys;
  if (!got || !ValidParams(params)) {
    return Fail(NavCacheStatus::Corrupt, path, "has bad mesh parameters");
  }
  if (!SameGrid(params, fit.params)) {
    return Fail(NavCacheStatus::Corrupt, path,
                "has a tile grid that does not fit the level's bounds");
  }
  return ReadTiles(in, path, fit, mesh);
}

}  // namespace eng::nav_internal
