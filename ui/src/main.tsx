import { createRoot } from 'react-dom/client';
import './theme/fonts';
import './theme/palette.css';
import './theme/base.css';
import './theme/frame.css';
import './workflow/steps.css';
import './signin/signin.css';
import './shared/controls.css';
import './sheets/sheets.css';
import './shared/screens.css';
import './projects/projects.css';
import './project_data/project_data.css';
import './users/users.css';
import './backups/backups.css';
import { AppRoot } from './app/AppRoot';
import { apply_theme, follow_system_scheme, read_stored_theme } from './theme/theme';

apply_theme(read_stored_theme());
follow_system_scheme();

createRoot(document.getElementById('root')!).render(<AppRoot />);
