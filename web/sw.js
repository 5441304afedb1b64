// Service worker of Flag Quiz: keeps the page, the game's JS, wasm and data
// file so that the game starts offline after the first visit.
//
// Every file of a build is asked for with "?v=<build id>" and kept in the
// cache of that build id, so one cache holds exactly one build; the page is
// kept in the cache of the build it names. The page comes from the network
// first (a new build shows up as soon as there is a connection), but only for
// a short while: a network that takes the connection and never answers (a
// captive portal, a dead Wi-Fi) gets the cached page after PAGE_WAIT_MS. The
// versioned files never change and come from the cache first.
//
// A new worker takes over as soon as the browser lets it. The caches of older
// builds stay until the new build is stored whole (the page of an old build
// still works offline meanwhile), and go then, even while the older worker is
// still in charge: a busy worker may keep its successor waiting for minutes.
'use strict';

// Filled in when the page is staged next to the build output.
const BUILD_ID = '@FLAGQUIZ_BUILD_ID@';
const CACHE_PREFIX = 'flagquiz-';
const CACHE = CACHE_PREFIX + BUILD_ID;

// Stored when the worker installs: small files, the page and what it shows
// before the game runs.
const INSTALL_FILES = @FLAGQUIZ_INSTALL_FILES@;
// Stored as the page first asks for them: the large ones (JS, wasm, data),
// downloaded only once while the page shows their progress. The build is
// whole when both lists are in its cache.
const LATER_FILES = @FLAGQUIZ_LATER_FILES@;

// How long the page may take from the network before the cached one is used.
const PAGE_WAIT_MS = 1000;

// The worker's steps, for whoever looks at the browser's console (and the
// browser tests, which show them when a check fails).
function note(text) {
  console.debug(`flagquiz worker ${BUILD_ID}: ${text}`);
}

function scoped(path) {
  return new URL(path, self.registration.scope).href;
}

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches.open(CACHE)
      .then((cache) => cache.addAll(INSTALL_FILES))
      .then(() => note('installed'))
      .then(() => self.skipWaiting())
  );
});

async function isWhole(cacheName) {
  if (!(await caches.has(cacheName))) return false;
  const cache = await caches.open(cacheName);
  for (const file of [...INSTALL_FILES, ...LATER_FILES]) {
    if (!(await cache.match(scoped(file)))) return false;
  }
  return true;
}

// Drops the caches of other builds, once this worker's build is whole. It runs after every file stored (the
// question pictures of a first visit, hundreds of them, come in the background): with no other build kept,
// which is the usual case, it looks no further.
async function dropOlderBuilds() {
  const older = (await caches.keys()).filter((key) => key.startsWith(CACHE_PREFIX) && key !== CACHE);
  if (older.length === 0 || !(await isWhole(CACHE))) return;
  await Promise.all(older.map(async (key) => {
    if (await caches.delete(key)) note(`dropped ${key}`);
  }));
}

self.addEventListener('activate', (event) => {
  note('in charge');
  event.waitUntil(dropOlderBuilds().then(() => self.clients.claim()));
});

function isPage(request, url) {
  return request.mode === 'navigate' ||
    url.pathname.endsWith('/') || url.pathname.endsWith('/index.html');
}

function storable(response) {
  return response && response.ok && response.type === 'basic';
}

// The build a page belongs to, from the build id written into it.
async function pageBuild(response) {
  const match = /var BUILD_ID = '([0-9a-f]{1,64})'/.exec(await response.text());
  return match ? CACHE_PREFIX + match[1] : CACHE;
}

async function storePage(response) {
  const cacheName = await pageBuild(response.clone());
  const cache = await caches.open(cacheName);
  await cache.put(scoped('./'), response);
  if (cacheName === CACHE) await dropOlderBuilds();
}

// The page to show without the network: this build's when it is whole,
// else that of a build that is (the newest worker's build may still be on
// its way in), else whatever page there is.
async function cachedPage() {
  const names = (await caches.keys()).filter((key) => key.startsWith(CACHE_PREFIX));
  names.sort((a, b) => (a === CACHE ? -1 : b === CACHE ? 1 : 0));
  let any = null;
  for (const name of names) {
    const page = await (await caches.open(name)).match(scoped('./'));
    if (!page) continue;
    if (name === CACHE ? await isWhole(CACHE) : true) return page;
    any = any || page;
  }
  return any;
}

async function pageNetworkFirst(event) {
  const network = fetch(event.request);
  // Whenever the network answers, even after the cached page was shown, its
  // page is kept for the next start.
  event.waitUntil(network
    .then((response) => (storable(response) ? storePage(response.clone()) : undefined))
    .catch(() => {}));
  let timer;
  const waited = new Promise((resolve) => {
    timer = setTimeout(() => resolve({ late: true }), PAGE_WAIT_MS);
  });
  const first = await Promise.race([
    network.then((response) => ({ response }), (error) => ({ error })),
    waited,
  ]);
  clearTimeout(timer);
  if (first.response && first.response.ok) return first.response;
  const cached = await cachedPage();
  if (cached) return cached;
  // Nothing kept: the network's answer is all there is, however long it takes.
  if (first.response) return first.response;
  if (first.error) throw first.error;
  return network;
}

async function cacheFirst(event, cacheName) {
  const request = event.request;
  if (cacheName === CACHE && !(await caches.has(CACHE))) return ownDropped(event);
  const cache = await caches.open(cacheName);
  const cached = await cache.match(request);
  if (cached) return cached;
  const response = await fetch(request);
  if (storable(response)) {
    // A copy is stored while the original goes on to the page at once: the
    // page reads it as it arrives, so its progress bar moves.
    const copy = response.clone();
    event.waitUntil(cache.put(request, copy).then(() => stored(cacheName, request.url)));
  }
  return response;
}

// A worker whose build was replaced while it is still in charge: what it is
// asked for without a build id (manifest, icons) comes from whichever build
// has it, else the network, and is not stored, so that the dropped cache
// does not come back.
async function ownDropped(event) {
  return (await caches.match(event.request)) || fetch(event.request);
}

// After a file went into a cache. This worker's own build: drop the older
// ones once it is whole. Another build's (a new page loading while this
// worker is still in charge): its pages hear of it and tell their worker,
// which is then the new build's own.
async function stored(cacheName, url) {
  // Every file of a build is asked for under its build id, so what goes into
  // this worker's cache is this build's own.
  if (cacheName === CACHE) return dropOlderBuilds();
  const build = cacheName.slice(CACHE_PREFIX.length);
  // Uncontrolled ones too: once the new worker took over, no page is this one's any more.
  const windows = await self.clients.matchAll({ type: 'window', includeUncontrolled: true });
  windows.forEach((client) => client.postMessage({ type: 'stored', build }));
}

// When an older build is still kept: stores what this build still lacks, then drops the older ones. The big
// files of a new build are usually stored by the older worker that was in charge when the new page asked
// for them, and that worker can be stopped as soon as this one takes over, before it has stored them all;
// without this the old build would stay until the next visit. A first visit has nothing to replace.
async function completeAndDrop() {
  const keys = await caches.keys();
  if (!keys.some((key) => key.startsWith(CACHE_PREFIX) && key !== CACHE)) return;
  const cache = await caches.open(CACHE);
  for (const file of [...INSTALL_FILES, ...LATER_FILES]) {
    if (await cache.match(scoped(file))) continue;
    try {
      await cache.add(scoped(file));
    } catch {
      return; // offline: the older build stays until this one can be stored whole
    }
  }
  await dropOlderBuilds();
}

function inCharge() {
  const active = self.registration.active;
  return !!active && active.scriptURL === self.location.href;
}

// A page of this build says that files of it were stored, or that this worker now controls it. While an
// older worker is still in charge, it stores the files the page asks for; this one only looks whether
// they are all there. Once in charge, it stores what is missing itself.
self.addEventListener('message', (event) => {
  const data = event.data;
  if (!data || data.type !== 'stored' || data.build !== BUILD_ID) return;
  event.waitUntil(inCharge() ? completeAndDrop() : dropOlderBuilds());
});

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
