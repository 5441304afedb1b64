// Service worker of Flag Quiz: keeps the page, the game's JS, wasm and data
// file so that the game starts offline after the first visit.
//
// Every file of a build is asked for with "?v=<build id>" and kept in the
// cache of that build id, so one cache holds exactly one build. The page
// itself is taken from the network first (a new build shows up as soon as
// there is a connection) and from the cache when offline; the versioned
// files never change and come from the cache first. When a new page asks
// for a new build's files while the old worker is still in charge, they go
// into the new build's cache, which the new worker keeps on activation; it
// drops the caches of all other builds.
'use strict';

// Filled in when the page is staged next to the build output.
const BUILD_ID = '@FLAGQUIZ_BUILD_ID@';
const CACHE_PREFIX = 'flagquiz-';
const CACHE = CACHE_PREFIX + BUILD_ID;

// Small files stored at install time. The large ones (JS, wasm, data) are
// stored as the page first asks for them, so they are downloaded only once.
const SHELL = @FLAGQUIZ_SHELL_FILES@;

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches.open(CACHE)
      .then((cache) => cache.addAll(SHELL))
      .then(() => self.skipWaiting())
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys
        .filter((key) => key.startsWith(CACHE_PREFIX) && key !== CACHE)
        .map((key) => caches.delete(key))))
      .then(() => self.clients.claim())
  );
});

function isPage(request, url) {
  return request.mode === 'navigate' ||
    url.pathname.endsWith('/') || url.pathname.endsWith('/index.html');
}

// Stores a copy of a good response while the original goes on to the page
// at once: the page reads it as it arrives, so its progress bar moves.
function keep(event, request, response, cacheName) {
  if (response && response.ok && response.type === 'basic') {
    const copy = response.clone();
    event.waitUntil(caches.open(cacheName).then((cache) => cache.put(request, copy)));
  }
  return response;
}

async function pageNetworkFirst(event) {
  const request = event.request;
  try {
    return keep(event, request, await fetch(request), CACHE);
  } catch (err) {
    const cache = await caches.open(CACHE);
    const cached = (await cache.match(request, { ignoreSearch: true })) ||
      (await cache.match('./')) || (await cache.match('index.html'));
    if (cached) return cached;
    throw err;
  }
}

async function cacheFirst(event, cacheName) {
  const request = event.request;
  const cached = await (await caches.open(cacheName)).match(request);
  if (cached) return cached;
  return keep(event, request, await fetch(request), cacheName);
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  if (url.pathname.endsWith('/sw.js')) return;

  const version = url.searchParams.get('v');
  if (isPage(request, url)) {
    event.respondWith(pageNetworkFirst(event));
  } else if (version !== null) {
    if (!/^[0-9a-f]{1,64}$/.test(version)) return;
    event.respondWith(cacheFirst(event, CACHE_PREFIX + version));
  } else {
    // Manifest and icons: from the cache when there, else the network.
    event.respondWith(cacheFirst(event, CACHE));
  }
});

