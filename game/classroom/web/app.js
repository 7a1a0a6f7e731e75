'use strict';
(function () {
  var $ = function (id) { return document.getElementById(id); };
  var params = new URLSearchParams(location.search);
  var code = (params.get('code') || '').replace(/[^0-9]/g, '').slice(0, 4);
  var ws = null, retry = 0, stopped = false, pendingJoin = null, timer = null;
  var token = null, me = '', betting = false, q = 0;
  var screens = ['rejoindre', 'attente', 'pari', 'question', 'resultat'];

  // The token of this browser's game, kept across reloads and sleeps.
  function keep(value) {
    try {
      if (value) localStorage.setItem('vornel-partie', JSON.stringify(value));
      else localStorage.removeItem('vornel-partie');
    } catch (e) { /* private browsing: kept in memory only */ }
  }
  function kept() {
    try { return JSON.parse(localStorage.getItem('vornel-partie') || 'null'); } catch (e) { return null; }
  }
  function show(name) {
    screens.forEach(function (s) { $('ecran-' + s).hidden = s !== name; });
  }
  function say(text) { $('message').textContent = text; }
  function state(online, text) {
    var e = $('etat');
    e.className = online ? 'en-ligne' : 'hors';
    e.textContent = text;
  }
  function send(obj) {
    if (ws && ws.readyState === 1) { ws.send(JSON.stringify(obj)); return true; }
    return false;
  }
  function place(rank, players) {
    return (rank === 1 ? '1er' : rank + 'e') + ' sur ' + players;
  }
  function lockButtons(prefix, chosen) {
    for (var n = 1; n <= 3; n++) {
      var b = $(prefix + n);
      b.classList.toggle('pris', n === chosen);
      if (prefix === 'reponse') b.disabled = chosen > 0;
    }
  }

  var refusals = {
    wrong_code: 'Ce code ne correspond à aucune partie. Vérifie le code affiché au tableau.',
    name_invalid: 'Choisis un nom de 1 à 15 caractères, sans caractère spécial invisible.',
    game_full: 'La partie est complète\u00a0: plus aucune place.',
    closed: 'Les inscriptions sont fermées.',
    too_many_attempts: 'Trop d\u2019essais de code depuis cet appareil. Demande le code à ton professeur.',
    removed: 'Tu as été retiré de la partie.',
    too_fast: 'Doucement\u00a0! Trop de messages à la fois.',
    too_long: 'Message trop long.',
    bad_message: 'Message incompris.',
    unknown_kind: 'Message incompris.'
  };

  function onMessage(m) {
    switch (m.type) {
      case 'welcome':
        token = m.token; me = m.name; betting = !!m.betting;
        keep({code: m.code, token: token});
        $('qui').textContent = me;
        say('');
        break;
      case 'wait':
        show('attente');
        $('attente-detail').textContent = me;
        break;
      case 'bets':
        q = m.q;
        $('pari-theme').textContent = m.theme ? 'Thème\u00a0: ' + m.theme : '';
        lockButtons('pari', m.bet || 1);
        show('pari');
        break;
      case 'ack_bet':
        lockButtons('pari', m.bet);
        break;
      case 'question':
        q = m.q;
        $('numero').textContent = 'Question ' + m.q + ' / ' + m.total;
        for (var n = 1; n <= 3; n++) $('reponse' + n).querySelector('.texte').textContent = m.answers[n - 1] || '';
        lockButtons('reponse', m.answered || 0);
        $('enregistree').hidden = !m.answered;
        show('question');
        break;
      case 'ack':
        lockButtons('reponse', m.choice);
        $('enregistree').hidden = false;
        break;
      case 'result':
        show('resultat');
        var v = $('verdict');
        v.className = 'grand ' + (m.right ? 'juste' : 'faux');
        v.textContent = m.right ? 'Bonne réponse\u00a0!' : (m.choice ? 'Mauvaise réponse' : 'Pas de réponse');
        $('points').textContent = (m.correct ? 'La bonne réponse était la ' + m.correct + '.\n' : '') +
          (betting ? 'Pari\u00a0: ' + (m.points > 0 ? '+' : '') + m.points + ' (total ' + m.betPoints + ')\n' : '') +
          m.pct + '\u00a0% de bonnes réponses';
        $('rang').textContent = place(m.rank, m.players);
        break;
      case 'end':
        show('resultat');
        $('verdict').className = 'grand';
        $('verdict').textContent = 'Partie terminée\u00a0!';
        $('points').textContent = m.pct + '\u00a0% de bonnes réponses' +
          (betting ? '\nPari\u00a0: ' + m.betPoints + ' points (' + place(m.betRank, m.players) + ')' : '');
        $('rang').textContent = place(m.rank, m.players);
        stopped = true;
        break;
      case 'removed':
        stopped = true;
        keep(null);
        token = null;
        show('rejoindre');
        say(refusals.removed);
        $('rejoindre').disabled = true;
        break;
      case 'refused':
        if (m.reason === 'unknown_token') {
          keep(null);
          token = null;
          show('rejoindre');
        } else if (m.reason === 'name_taken') {
          say('Ce nom est déjà pris. Essaie «\u00a0' + m.suggestion + '\u00a0».');
          $('pseudo').value = m.suggestion || '';
        } else if (m.reason === 'already_answered' || m.reason === 'not_open') {
          // The answer window closed or the first answer counts: the screen says so already.
        } else {
          say(refusals[m.reason] || 'Refusé.');
        }
        break;
    }
  }

  function connect() {
    timer = null;
    state(false, 'Connexion…');
    ws = new WebSocket((location.protocol === 'https:' ? 'wss://' : 'ws://') + location.host + '/ws');
    ws.onopen = function () {
      retry = 0;
      state(true, 'Connecté');
      if (token) send({type: 'resume', token: token});
      else if (pendingJoin) send(pendingJoin);
      pendingJoin = null;
    };
    ws.onmessage = function (e) {
      try { onMessage(JSON.parse(e.data)); } catch (err) { /* not ours */ }
    };
    ws.onclose = function () {
      ws = null;
      if (stopped) { state(false, 'Déconnecté'); return; }
      state(false, 'Connexion perdue, reconnexion…');
      retry = Math.min(retry + 1, 5);
      timer = setTimeout(connect, 600 * retry);
    };
  }

  var saved = kept();
  if (saved && saved.token && (!code || saved.code === code)) {
    token = saved.token;
    code = saved.code;
  }
  $('code').value = code;
  if (!code) $('code').focus(); else if (!token) $('pseudo').focus();
  $('formulaire').addEventListener('submit', function (e) {
    e.preventDefault();
    say('');
    var join = {type: 'join', code: $('code').value.trim(), name: $('pseudo').value};
    if (!send(join)) pendingJoin = join;
  });
  [1, 2, 3].forEach(function (n) {
    $('reponse' + n).addEventListener('click', function () {
      if (!$('reponse' + n).disabled) send({type: 'answer', q: q, choice: n});
    });
    $('pari' + n).addEventListener('click', function () { send({type: 'bet', q: q, choice: n}); });
  });
  document.addEventListener('visibilitychange', function () {
    if (!document.hidden && !ws && !timer && !stopped) connect();
  });
  show('rejoindre');
  connect();
}());
