#pragma once
// Makes the game's written files durable beyond the file system itself. On the desktop the disk is
// that storage and this does nothing. In the browser the data folder is kept in memory and copied to
// the browser's own storage (IndexedDB) by Flush: every atomic write calls it after its rename, so a
// closed or reloaded page finds the last save. The copy runs in the background; a flush asked for
// while one runs is done after it, so the last write is always copied.
namespace tt::PersistentStorage {

void Flush();

}  // namespace tt::PersistentStorage
