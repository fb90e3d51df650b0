// The page offline: once its first frame is shown, the page registers its service worker, which
// keeps every file of the page for a visit without the network. A browser that refuses (a private
// window, a page not served over HTTP) simply plays online.
var LibraryKelvaneOffline = {
  kv_keep_offline__deps: ['$KV'],
  kv_keep_offline: function() {
    if (!('serviceWorker' in navigator) || !/^https?:$/.test(location.protocol)) return;
    KV.afterFirstFrame().then(function() {
      return navigator.serviceWorker.register('service_worker.js');
    }).catch(function(e) {
      console.warn('Kelvane: the page cannot be kept for offline play:', e && e.message);
    });
  },
};

mergeInto(LibraryManager.library, LibraryKelvaneOffline);
