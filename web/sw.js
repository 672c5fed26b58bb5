// Keeps the whole site on the phone: installed with every file of this build,
// answered from there first, so the game starts with no network. A new build
// serves a new version of this file, which installs beside the old and takes
// over at once, dropping the old build's files. A tap on one of the game's
// notifications brings its page forward.
const BUILD = '@BUILD@';
const FILES = @FILES@;
const CACHE = 'tumo-town-' + BUILD;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('tumo-town-') && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// The page's address carries options (?driver=1, ?save=…): they do not make another file.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET' || new URL(event.request.url).origin !== location.origin) return;
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(event.request, { ignoreSearch: true }))
      .then((found) => found || fetch(event.request)));
});

// A tap on the game's notification (shown through this worker on a phone) brings the game's page forward.
self.addEventListener('notificationclick', (event) => {
  event.notification.close();
  event.waitUntil(
    self.clients.matchAll({ type: 'window', includeUncontrolled: true })
      .then((pages) => (pages.length > 0 ? pages[0].focus() : self.clients.openWindow('./'))));
});
