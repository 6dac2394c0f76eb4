import { useEffect } from 'react';
import type { CadExport, SessionUser } from '../model/records';
import { is_native, listen } from '../native/channel';
import { auto_backup, open_project_file, take_cad_send, take_open_file } from '../native/commands';
import { error_text } from '../native/error_text';
import { backup_day } from '../native/time_texts';
import { useLatest } from '../shared/use_latest';

interface Handlers {
  open_project: (id: number) => void;
  receive_cad_export: (incoming: CadExport) => void;
  show_error: (text: string) => void;
}

/**
 * What follows each sign-in: the day's automatic backup, and (in the program)
 * the project document or CAD export that a second launch left waiting, pulled
 * now and again on every event for as long as the user stays signed in.
 */
export function useHandover(user: SessionUser | null, handlers: Handlers) {
  const latest = useLatest(handlers);

  useEffect(() => {
    if (!user) return;
    auto_backup(backup_day()).catch(() => {});
    if (!is_native()) return;

    let signed_in = true;
    const fail = (e: unknown) => signed_in && latest.current.show_error(error_text(e));

    const pull_open_file = async () => {
      try {
        const path = await take_open_file();
        if (path === null) return;
        const id = await open_project_file(path);
        if (id !== null && signed_in) latest.current.open_project(id);
      } catch (e) {
        fail(e);
      }
    };
    const pull_cad_export = async () => {
      try {
        const incoming = await take_cad_send();
        if (incoming && signed_in) latest.current.receive_cad_export(incoming);
      } catch (e) {
        fail(e);
      }
    };

    // The first pull waits until the page is subscribed: a hand-over landing
    // while the subscription is made (the development host opens a stream
    // for it) raises an event nobody hears, and a pull made before would
    // have found nothing yet.
    const subscribe = (event: string, pull: () => Promise<void>) => {
      const subscription = listen(event, () => void pull());
      const pull_once = () => {
        if (signed_in) void pull();
      };
      subscription.then(pull_once, pull_once);
      return subscription;
    };
    const open_file_events = subscribe('open-file', pull_open_file);
    const cad_send_events = subscribe('cad-send', pull_cad_export);

    return () => {
      signed_in = false;
      // A subscription still under way is removed once it completes.
      for (const subscription of [open_file_events, cad_send_events]) subscription.then((stop) => stop(), () => {});
    };
  }, [user, latest]);
}
