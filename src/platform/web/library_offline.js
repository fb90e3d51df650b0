// The page offline: once its first frame is shown, the page registers its service worker, which
// keeps every file of the page for a visit without the network. A browser that refuses (a private
// window, a page not served over HTTP) simply plays online. KV.pageKept tells, once the worker has
// taken every file, whether the page's cache holds them (the songs' sound font is then read from
// there rather than fetched a second time).
var LibraryKelvaneOffline = {
  kv_keep_offline__deps: ['$KV'],
  kv_keep_offline: function() {
    if (!('serviceWorker' in navigator) || !/^https?:$/.test(location.protocol)) {
      KV.pageKept = Promise.resolve(false);
      return;
    }
    KV.pageKept = KV.afterFirstFrame().then(function() {
      return navigator.serviceWorker.register('service_worker.js');
    }).then(function(registration) {
      // A worker already active has every file; a new one has them once it is activated.
      if (registration.active) return true;
      var worker = registration.installing || registration.waiting;
      if (!worker) return false;
      return new Promise(function(resolve) {
        var settled = function() {
          if (worker.state == 'activated') resolve(true);
          else if (worker.state == 'redundant') resolve(false);
        };
        worker.addEventListener('statechange', settled);
        settled();
      });
    }).catch(function(e) {
      console.warn('Kelvane: the page cannot be kept for offline play:', e && e.message);
      return false;
    });
  },
};

mergeInto(LibraryManager.library, LibraryKelvaneOffline);
