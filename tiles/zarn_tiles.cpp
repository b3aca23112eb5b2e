// SPDX-License-Identifier: MIT
// The tile pool: workers wait for a phase, take tiles from the front of
// their own run of tiles and, once it is empty, steal from the back of the
// others', then meet before the next phase.
#include "zarn_tiles.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#if !defined(_WIN32)
#include <unistd.h>
#endif

#include "zarn.h"

namespace {

// A run of tiles [front, back) in one word, so that the owner's pop from the
// front and a thief's pop from the back are single compare-and-swaps.
class TileRun {
public:
    void set(uint32_t front, uint32_t back) { word_.store(pack(front, back), std::memory_order_relaxed); }
    bool pop_front(uint32_t& tile) { return take(tile, true); }
    bool pop_back(uint32_t& tile) { return take(tile, false); }

private:
    static uint64_t pack(uint32_t front, uint32_t back) { return (uint64_t{back} << 32) | front; }
    bool take(uint32_t& tile, bool front_end) {
        uint64_t w = word_.load(std::memory_order_acquire);
        for (;;) {
            const uint32_t front = static_cast<uint32_t>(w), back = static_cast<uint32_t>(w >> 32);
            if (front >= back) return false;
            const uint64_t next = front_end ? pack(front + 1, back) : pack(front, back - 1);
            if (word_.compare_exchange_weak(w, next, std::memory_order_acq_rel, std::memory_order_acquire)) {
                tile = front_end ? front : back - 1;
                return true;
            }
        }
    }
    alignas(64) std::atomic<uint64_t> word_{0};  // a cache line per run: owners do not share lines
};

}  // namespace

struct zarn_tiles {
    int threads = 0;
    std::vector<std::thread> workers;
    std::unique_ptr<TileRun[]> runs;

    std::mutex m;
    std::condition_variable wake, done;
    uint64_t generation = 0;  // bumped for each phase handed out
    bool stopping = false;
    int busy = 0;             // workers still drawing the phase
    int started = 0, failed = 0;

    // The phase being drawn, set before each generation.
    const void* list = nullptr;
    int32_t phase = 0, height = 0, tile_rows = 1;
    std::atomic<int> result{0};

    void draw_tiles(int self) {
        uint32_t tile;
        const auto draw = [&](uint32_t t) {
            const int32_t y1 = static_cast<int32_t>(t) * tile_rows;
            const int32_t y2 = y1 + tile_rows < height ? y1 + tile_rows : height;
            if (ZARN_DrawListRows(list, phase, y1, y2) != 0) result.store(-1, std::memory_order_relaxed);
        };
        while (runs[self].pop_front(tile)) draw(tile);
        for (int k = 1; k < threads; ++k) {
            TileRun& other = runs[(self + k) % threads];
            while (other.pop_back(tile)) draw(tile);
        }
    }

    void work(int self) {
        void* context = std::malloc(static_cast<size_t>(ZARN_ContextSize()));
        if (context) {
            ZARN_InitContext(context);
            ZARN_UseContext(context);
        }
        uint64_t seen = 0;
        {
            std::lock_guard<std::mutex> lock(m);
            ++started;
            if (!context) ++failed;
        }
        done.notify_all();
        for (;;) {
            {
                std::unique_lock<std::mutex> lock(m);
                wake.wait(lock, [&] { return stopping || generation != seen; });
                if (stopping) break;
                seen = generation;
            }
            draw_tiles(self);
            {
                std::lock_guard<std::mutex> lock(m);
                --busy;
            }
            done.notify_all();
        }
        ZARN_UseContext(nullptr);
        std::free(context);
    }
};

extern "C" {

zarn_tiles* zarn_tiles_start(int threads) {
    if (threads < 1) threads = 1;
    zarn_tiles* pool = new (std::nothrow) zarn_tiles;
    if (!pool) return nullptr;
    pool->threads = threads;
    pool->runs.reset(new (std::nothrow) TileRun[static_cast<size_t>(threads)]);
    if (!pool->runs) {
        delete pool;
        return nullptr;
    }
    for (int i = 0; i < threads; ++i) pool->workers.emplace_back(&zarn_tiles::work, pool, i);
    std::unique_lock<std::mutex> lock(pool->m);
    pool->done.wait(lock, [&] { return pool->started == threads; });
    const bool ok = pool->failed == 0;
    lock.unlock();
    if (!ok) {
        zarn_tiles_stop(pool);
        return nullptr;
    }
    return pool;
}

int zarn_tiles_draw(zarn_tiles* pool, const void* list, int height, int tile_rows) {
    if (!pool || height < 1 || tile_rows < 1) return -1;
    const int32_t phases = ZARN_ListPhases(list);
    if (phases < 0) return -1;
    const uint32_t tiles = static_cast<uint32_t>((static_cast<int64_t>(height) + tile_rows - 1) / tile_rows);
    pool->result.store(0, std::memory_order_relaxed);
    for (int32_t p = 0; p < phases; ++p) {
        std::unique_lock<std::mutex> lock(pool->m);
        pool->list = list;
        pool->phase = p;
        pool->height = height;
        pool->tile_rows = tile_rows;
        // Contiguous runs, so that each worker's tiles start as neighbours.
        const uint32_t n = static_cast<uint32_t>(pool->threads);
        for (uint32_t i = 0; i < n; ++i) pool->runs[i].set(tiles * i / n, tiles * (i + 1) / n);
        pool->busy = pool->threads;
        ++pool->generation;
        pool->wake.notify_all();
        pool->done.wait(lock, [&] { return pool->busy == 0; });
    }
    return pool->result.load(std::memory_order_relaxed);
}

int zarn_tiles_rows_for(int row_bytes) {
    // Half a core's L2 cache where the system tells its size, leaving room
    // for the textures and the list; else 256 KiB.
    long tile_bytes = 256 * 1024;
#if defined(_SC_LEVEL2_CACHE_SIZE)
    const long l2 = sysconf(_SC_LEVEL2_CACHE_SIZE);
    if (l2 >= 128 * 1024) tile_bytes = l2 / 2;
#endif
    const long row = row_bytes < 0 ? -static_cast<long>(row_bytes) : row_bytes;
    return row <= 0 || row >= tile_bytes ? 1 : static_cast<int>(tile_bytes / row);
}

void zarn_tiles_stop(zarn_tiles* pool) {
    if (!pool) return;
    {
        std::lock_guard<std::mutex> lock(pool->m);
        pool->stopping = true;
    }
    pool->wake.notify_all();
    for (auto& t : pool->workers) t.join();
    delete pool;
}

}  // extern "C"
