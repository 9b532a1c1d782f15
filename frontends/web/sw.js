// Keeps the page's files for offline play. Each build's files live in a cache named by that
// build, filled whole before the worker takes over: a page never mixes files of two builds, and
// a new build replaces the old one on the next visit. scripts/web.sh fills in the two lists.
const BUILD = '@BUILD@';
const FILES = @FILES@;
const CACHE = 'zombie-' + BUILD;

self.addEventListener('install', (event) => {
  // Checked with the server (a file the page has just loaded costs no second download), so the
  // build's cache holds this build's bytes and not an older one the browser kept.
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll(FILES.map((file) => new Request(file, { cache: 'no-cache' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('zombie-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// A waiting build takes over when the page says it has all it needs of the running one (the
// game fetches nothing once it has started), so the next visit starts the new build.
self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const url = new URL(event.request.url);
  if (url.origin !== self.location.origin) return;
  // The page's options travel in its query (zombie.html?level=1): the file is the same.
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((hit) => hit || fetch(event.request)));
});
